// Instances and the string, data and conversation handles they own. A
// handle is checked against the live ones before it is used, so a stale or
// foreign one is refused instead of read.
#include <QString>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/bus/bus.h"
#include "platform/dde/dde_internal.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// Keeps the live DDE records in one registry for the process and hands out the address of a record
// as its handle. A handle passed in is looked up by comparing addresses, without reading through
// it, and works only while its record is in the list for its kind. Records carry the id of their
// instance, so that ending it can sweep out whatever it still holds. Strings are shared and
// counted, while data and conversations go at the first free. Nothing here locks, so calls must
// come from one thread.
struct Registry {
    std::map<DWORD, dde::Instance> instances;
    std::vector<std::unique_ptr<DdeStringObject>> strings;
    std::vector<std::unique_ptr<DdeDataObject>> data;
    std::vector<std::unique_ptr<DdeConversationObject>> conversations;
    DWORD nextInstance = 1;
};

Registry& R() {
    static Registry registry;
    return registry;
}

template <typename T, typename H>
T* FindLive(std::vector<std::unique_ptr<T>>& list, H handle) {
    // Only the stored pointers are read, so a dangling handle is harmless to compare; a null one
    // matches nothing, since no entry is null.
    auto it = std::find_if(list.begin(), list.end(), [handle](const auto& p) { return p.get() == handle; });
    return it == list.end() ? nullptr : it->get();
}

template <typename T, typename H>
bool EraseLive(std::vector<std::unique_ptr<T>>& list, H handle) {
    auto it = std::find_if(list.begin(), list.end(), [handle](const auto& p) { return p.get() == handle; });
    if (it == list.end())
        return false;
    // Destroys the record as well, so pointers into it, such as one from DdeAccessData, end here.
    list.erase(it);
    return true;
}

template <typename T>
void EraseOfInstance(std::vector<std::unique_ptr<T>>& list, DWORD instance) {
    list.erase(std::remove_if(list.begin(), list.end(), [instance](const auto& p) { return p->instance == instance; }),
               list.end());
}

QString Folded(const std::string& text) { return QString::fromUtf8(text).toCaseFolded(); }

}  // namespace

namespace dde {

// The pointer stays good while other instances come and go, as map nodes do not move; it ends when
// this instance is erased.
Instance* FindInstance(DWORD id) {
    auto it = R().instances.find(id);
    return it == R().instances.end() ? nullptr : &it->second;
}

void SetLastError(DWORD id, UINT code) {
    if (Instance* instance = FindInstance(id))
        instance->lastError = code;
}

DdeStringObject* LiveString(HSZ hsz) { return FindLive(R().strings, hsz); }
DdeDataObject* LiveData(HDDEDATA data) { return FindLive(R().data, data); }
DdeConversationObject* LiveConversation(HCONV conversation) { return FindLive(R().conversations, conversation); }

HCONV AddConversation(std::unique_ptr<DdeConversationObject> conversation) {
    // Growth of the vector moves the owning pointers, not the records, so handles already given
    // out keep their value.
    R().conversations.push_back(std::move(conversation));
    return R().conversations.back().get();
}

void RemoveConversation(HCONV conversation) { EraseLive(R().conversations, conversation); }

HDDEDATA AddData(DWORD instance, QByteArray bytes, UINT format) {
    auto data = std::make_unique<DdeDataObject>();
    data->instance = instance;
    data->bytes = std::move(bytes);
    data->format = format;
    R().data.push_back(std::move(data));
    return R().data.back().get();
}

// A dead handle gives a null string, the same text as an empty one.
QString StringOf(HSZ hsz) {
    DdeStringObject* s = LiveString(hsz);
    return s ? QString::fromStdString(s->text) : QString();
}

QString BusNameOf(const QString& service) {
    // Folding comes before escaping, so "Calc" and "CALC" lead to the same bus name.
    return QStringLiteral("org.quorlane.Dde.") + bus::EscapeNameElement(service.toCaseFolded().toStdString());
}

}  // namespace dde

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD flags, DWORD reserved) {
    if (!instance || !callback)
        return DMLERR_INVALIDPARAMETER;
    // A conversation needs the bus; without one nothing could be asked.
    if (!bus::Connection())
        return DMLERR_SYS_ERROR;
    Registry& r = R();
    // Ids come from a counter, not from gaps left by ended instances, so an old id does not soon
    // find a newer instance.
    const DWORD id = r.nextInstance++;
    dde::Instance& created = r.instances[id];
    created.id = id;
    created.callback = callback;
    created.flags = flags;
    *instance = id;
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance) {
    dde::Instance* found = dde::FindInstance(instance);
    if (!found)
        return FALSE;
    // Serving stops first, while the instance still holds the connection and bus names this step
    // reads. The instance goes last, because found points into it.
    dde::StopServing(found);
    EraseOfInstance(R().conversations, instance);
    EraseOfInstance(R().data, instance);
    EraseOfInstance(R().strings, instance);
    R().instances.erase(instance);
    return TRUE;
}

UINT DdeGetLastError(DWORD instance) {
    dde::Instance* found = dde::FindInstance(instance);
    if (!found)
        return DMLERR_DLL_NOT_INITIALIZED;
    const UINT code = found->lastError;
    // Reading clears the code, so a second call in a row gives DMLERR_NO_ERROR.
    found->lastError = DMLERR_NO_ERROR;
    return code;
}

HSZ DdeCreateStringHandle(DWORD instance, const char* text, int codePage) {
    if (!dde::FindInstance(instance))
        return nullptr;
    if (!text) {
        dde::SetLastError(instance, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    // Like atoms: one handle per text, whatever its case.
    const QString folded = Folded(text);
    for (const auto& s : R().strings) {
        if (s->instance == instance && Folded(s->text) == folded) {
            // After "Calc", creating "CALC" returns the same handle with two references and the
            // text still "Calc". It then takes two frees to end it.
            ++s->references;
            return s.get();
        }
    }
    auto created = std::make_unique<DdeStringObject>();
    created->instance = instance;
    created->text = text;
    R().strings.push_back(std::move(created));
    return R().strings.back().get();
}

BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz) {
    DdeStringObject* s = dde::LiveString(hsz);
    if (!s || s->instance != instance)
        return FALSE;
    if (--s->references == 0)
        EraseLive(R().strings, hsz);
    return TRUE;
}

DWORD DdeQueryString(DWORD instance, HSZ hsz, char* buffer, DWORD size, int codePage) {
    DdeStringObject* s = dde::LiveString(hsz);
    if (!s || s->instance != instance)
        return 0;
    if (!buffer)
        return static_cast<DWORD>(s->text.size());
    // The cap keeps the size positive as an int: 0xFFFFFFFF would otherwise turn into -1.
    return static_cast<DWORD>(text::CopyCut(s->text, buffer, static_cast<int>(std::min<DWORD>(size, 1 << 30))));
}

int DdeCmpStringHandles(HSZ a, HSZ b) {
    // Dead handles compare as empty text, so two of them are equal.
    const int c = QString::compare(dde::StringOf(a), dde::StringOf(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

HDDEDATA DdeCreateDataHandle(DWORD instance, const void* source, DWORD size, DWORD offset, HSZ item, UINT format,
                             UINT flags) {
    if (!dde::FindInstance(instance))
        return nullptr;
    if (size > static_cast<DWORD>(dde::kMaxDataBytes) || (size > 0 && !source)) {
        // A missing source is reported ahead of an excessive size when both hold.
        dde::SetLastError(instance, size > 0 && !source ? DMLERR_INVALIDPARAMETER : DMLERR_MEMORY_ERROR);
        return nullptr;
    }
    // The bytes from offset on are the data.
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (size > 0)
        std::memcpy(bytes.data(), static_cast<const char*>(source) + offset, size);
    return dde::AddData(instance, std::move(bytes), format);
}

DWORD DdeGetData(HDDEDATA data, void* destination, DWORD size, DWORD offset) {
    DdeDataObject* d = dde::LiveData(data);
    if (!d)
        return 0;
    const DWORD total = static_cast<DWORD>(d->bytes.size());
    if (!destination)
        return total;
    // This check must precede the subtraction below, which is unsigned and would wrap for an
    // offset past the end.
    if (offset >= total)
        return 0;
    // Of 10 bytes, a size of 8 at offset 6 copies the last 4.
    const DWORD n = std::min(size, total - offset);
    std::memcpy(destination, d->bytes.constData() + offset, n);
    return n;
}

const BYTE* DdeAccessData(HDDEDATA data, DWORD* size) {
    DdeDataObject* d = dde::LiveData(data);
    if (!d)
        return nullptr;
    if (size)
        *size = static_cast<DWORD>(d->bytes.size());
    // Points into the record's own bytes without a copy, so it is valid only until the handle is
    // freed or its instance ends.
    return reinterpret_cast<const BYTE*>(d->bytes.constData());
}

// A second free finds no record and returns FALSE, as does freeing the 1 that a successful execute
// returns.
BOOL DdeFreeDataHandle(HDDEDATA data) { return EraseLive(R().data, data) ? TRUE : FALSE; }

}  // namespace platform
