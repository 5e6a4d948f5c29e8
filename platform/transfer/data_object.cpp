// Data objects, the MIME data they travel as, and the report of a program
// that took one back to the program that made it. The MIME data names its
// data object by a random token beside this process's bus name; a report
// reaches the owner only with a token this process handed out, so no other
// program can make it act on a data object it never saw.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <deque>

#include "platform/bus/bus.h"
#include "platform/transfer/transfer_internal.h"
#include "platform/window/window.h"

namespace platform {

namespace {

const char kOriginFormat[] = "application/x-quorlane-origin";
const char kObjectPath[] = "/org/quorlane/Qorn/Transfer";
const char kInterface[] = "org.quorlane.Qorn.Transfer";
// The data objects a report may still name: a drag's target may ask for a
// password first, and a cut waits on the clipboard until it is pasted.
constexpr std::size_t kRememberedOffers = 64;
// What one format of a stranger's drop may hold: far more than any item or
// list of files.
constexpr qsizetype kMaxFormatBytes = 1 << 20;
constexpr int kTokenBytes = 16;

struct Offer {
    std::string token;
    HWND owner;
    std::uintptr_t cookie = 0;
};

std::deque<Offer>& Offers() {
    static std::deque<Offer> offers;
    return offers;
}

std::string NewToken() {
    std::string token;
    static const char hex[] = "0123456789abcdef";
    for (int i = 0; i < kTokenBytes; ++i) {
        const quint32 byte = QRandomGenerator::system()->bounded(256);
        token += hex[byte >> 4];
        token += hex[byte & 15];
    }
    return token;
}

// ":1.42": what the bus daemon names a connection by.
bool IsUniqueBusName(const std::string& text) {
    if (text.size() < 2 || text.size() > 255 || text[0] != ':')
        return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' ||
               c == '-';
    });
}

bool IsToken(const std::string& text) {
    return text.size() == 2 * kTokenBytes &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Posts WM_DATATAKEN for the offer of that token; a move uses it up.
bool DeliverTaken(const std::string& token, DWORD effect) {
    std::deque<Offer>& offers = Offers();
    auto it = std::find_if(offers.begin(), offers.end(), [&](const Offer& o) { return o.token == token; });
    if (it == offers.end() || !IsWindow(it->owner))
        return false;
    PostMessage(it->owner, WM_DATATAKEN, effect, static_cast<LPARAM>(it->cookie));
    if (effect == DROPEFFECT_MOVE)
        offers.erase(it);
    return true;
}

}  // namespace

// The object other instances report to. Only the user's own processes are
// heard.
class TransferService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorlane.Qorn.Transfer")

public:
    using QObject::QObject;

public slots:
    bool Taken(const QString& token, uint effect) {
        if (!calledFromDBus() || !bus::SenderIsOurUser(connection(), message()))
            return false;
        if (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE && effect != DROPEFFECT_LINK)
            return false;
        const std::string t = token.toStdString();
        return IsToken(t) && DeliverTaken(t, effect);
    }
};

namespace {

// The unique bus name reports reach this process by; empty without a bus.
QString ExportService() {
    static QPointer<TransferService> service;
    static bool tried = false;
    QDBusConnection* bus = bus::Connection();
    if (!bus)
        return {};
    if (!tried) {
        tried = true;
        service = new TransferService(QCoreApplication::instance());
        if (!bus->registerObject(QString::fromLatin1(kObjectPath), service, QDBusConnection::ExportAllSlots)) {
            delete service;
            service = nullptr;
        }
    }
    return service ? bus->baseService() : QString();
}

struct Origin {
    std::string service;
    long pid = 0;
    std::string token;
    DWORD effect = DROPEFFECT_COPY;
};

std::string OriginText(const DataObject& data) {
    return "service=" + ExportService().toStdString() + "\npid=" + std::to_string(getpid()) + "\ntoken=" + data.token +
           "\neffect=" + std::to_string(data.effect) + "\n";
}

// Every line is checked: the origin comes from whatever program started the
// drag.
Origin ParseOrigin(const std::string& text) {
    Origin origin;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        const bool digits = !value.empty() && value.size() < 10 &&
                            std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (key == "service" && IsUniqueBusName(value))
            origin.service = value;
        else if (key == "pid" && digits)
            origin.pid = std::stol(value);
        else if (key == "token" && IsToken(value))
            origin.token = value;
        else if (key == "effect" && value == std::to_string(DROPEFFECT_MOVE))
            origin.effect = DROPEFFECT_MOVE;
    }
    return origin;
}

bool IsOwnProcess(const Origin& origin) { return origin.pid == getpid() && !origin.token.empty(); }

// A file: URL may name another computer; its path then means nothing here,
// and Qt's "//host/path" for it would even name a local file.
bool NamesThisComputer(const QUrl& url) {
    const QString host = url.host();
    if (host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && host.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

// The files of a drop, in its order: local paths as the file system spells
// them, and a file: URL of another computer as its text, for the program to
// refuse with a reason. Other URLs are no files.
std::vector<std::string> DroppedFiles(const QMimeData* mime) {
    std::vector<std::string> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        if (NamesThisComputer(url))
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        else
            files.push_back(url.toString().toStdString());
    }
    return files;
}

}  // namespace

HDATAOBJ CreateDataObject(HWND owner, std::uintptr_t cookie) {
    auto* data = new DataObject;
    data->owner = owner;
    data->cookie = cookie;
    data->token = NewToken();
    std::deque<Offer>& offers = Offers();
    offers.push_back({data->token, owner, cookie});
    while (offers.size() > kRememberedOffers)
        offers.pop_front();
    return data;
}

BOOL SetDataObjectData(HDATAOBJ data, UINT format, const std::string& bytes) {
    if (!data || ClipboardFormatName(format).empty() || format == CF_HDROP)
        return FALSE;
    for (auto& [f, b] : data->data) {
        if (f == format) {
            b = bytes;
            return TRUE;
        }
    }
    data->data.emplace_back(format, bytes);
    return TRUE;
}

BOOL SetDataObjectFiles(HDATAOBJ data, const std::vector<std::string>& files) {
    if (!data)
        return FALSE;
    for (const std::string& f : files)
        if (f.empty() || f[0] != '/')
            return FALSE;
    data->files = files;
    return TRUE;
}

BOOL SetDataObjectEffect(HDATAOBJ data, DWORD effect) {
    if (!data || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE))
        return FALSE;
    data->effect = effect;
    return TRUE;
}

void DestroyDataObject(HDATAOBJ data) { delete data; }

BOOL DragReportTaken(HDROP drop, DWORD effect) {
    if (!drop || drop->origin.empty())
        return FALSE;
    const Origin origin = ParseOrigin(drop->origin);
    if (origin.token.empty())
        return FALSE;
    if (IsOwnProcess(origin))
        return DeliverTaken(origin.token, effect) ? TRUE : FALSE;
    QDBusConnection* bus = bus::Connection();
    if (!bus || origin.service.empty())
        return FALSE;
    // The target does not wait for the source: its answer would change
    // nothing here.
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromStdString(origin.service),
                                                       QString::fromLatin1(kObjectPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Taken"));
    call << QString::fromStdString(origin.token) << static_cast<uint>(effect);
    return bus->send(call) ? TRUE : FALSE;
}

BOOL DragQueryOrigin(HDROP drop, HWND* owner, std::uintptr_t* cookie) {
    if (!drop)
        return FALSE;
    const Origin origin = ParseOrigin(drop->origin);
    if (!IsOwnProcess(origin))
        return FALSE;
    for (const Offer& offer : Offers()) {
        if (offer.token == origin.token) {
            if (owner)
                *owner = offer.owner;
            if (cookie)
                *cookie = offer.cookie;
            return TRUE;
        }
    }
    return FALSE;
}

namespace detail {

QMimeData* MimeDataOf(const DataObject& data) {
    auto* mime = new QMimeData;
    for (const auto& [format, bytes] : data.data)
        mime->setData(QString::fromStdString(ClipboardFormatName(format)), QByteArray::fromStdString(bytes));
    if (!data.files.empty()) {
        QList<QUrl> urls;
        for (const std::string& f : data.files)
            urls << QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(f)));
        mime->setUrls(urls);
    }
    mime->setData(QString::fromLatin1(kOriginFormat), QByteArray::fromStdString(OriginText(data)));
    return mime;
}

DropObject ContentsOf(const QMimeData* mime, bool withData) {
    DropObject contents;
    if (!mime)
        return contents;
    contents.files = DroppedFiles(mime);
    const QStringList offered = mime->formats();
    const UINT originFormat = RegisterClipboardFormat(kOriginFormat);
    for (UINT format : RegisteredClipboardFormats()) {
        const QString name = QString::fromStdString(ClipboardFormatName(format));
        if (format == originFormat || !offered.contains(name))
            continue;
        if (withData) {
            const QByteArray bytes = mime->data(name);
            if (bytes.size() > kMaxFormatBytes)
                continue;
            contents.data.push_back(bytes.toStdString());
        }
        contents.formats.push_back(format);
    }
    if (withData && offered.contains(QString::fromLatin1(kOriginFormat))) {
        const QByteArray origin = mime->data(QString::fromLatin1(kOriginFormat));
        if (origin.size() < 1024)
            contents.origin = origin.toStdString();
    }
    return contents;
}

DWORD PreferredEffectOf(const std::string& origin) { return ParseOrigin(origin).effect; }

}  // namespace detail
}  // namespace platform

#include "data_object.moc"
