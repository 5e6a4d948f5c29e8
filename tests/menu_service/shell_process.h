// A qorn-shell of the test's own over a menu of the test's own, and the
// requests a client makes of it, through DDE as Quorlane's client asks.
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

#include "platform/dde/dde.h"
#include "tests/support/test_env.h"

namespace qorn_test {

inline platform::HDDEDATA IgnoreTransactions(platform::UINT, platform::UINT, platform::HCONV, platform::HSZ,
                                             platform::HSZ, platform::HDDEDATA, platform::ULONG_PTR,
                                             platform::ULONG_PTR) {
    return nullptr;
}

inline bool ShellNamesOwned() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus->isServiceRegistered("org.quorlane.Dde.shell").value() &&
           bus->isServiceRegistered("org.quorlane.Dde.progman").value();
}

inline bool ShellNamesFree() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return !bus->isServiceRegistered("org.quorlane.Dde.shell").value() &&
           !bus->isServiceRegistered("org.quorlane.Dde.progman").value();
}

class ShellProcess {
public:
    // Starts qorn-shell with that data home and those data dirs, and waits
    // until it owns both names; false when it did not come up.
    bool Start(const QString& dataHome, const QString& dataDirs) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dataHome);
        env.insert("XDG_DATA_DIRS", dataDirs);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(BinaryDir() + "/qorn-shell", {});
        if (!process_.waitForStarted())
            return false;
        if (!QTest::qWaitFor(ShellNamesOwned, 20000))
            return false;
        if (!client_ && platform::DdeInitialize(&client_, IgnoreTransactions, platform::APPCMD_CLIENTONLY, 0) != 0)
            return false;
        return true;
    }

    ~ShellProcess() {
        if (client_)
            platform::DdeUninitialize(client_);
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
        QTest::qWaitFor(ShellNamesFree, 5000);
    }

    QProcess& process() { return process_; }
    platform::DWORD client() const { return client_; }

    // The reply to a request for the item on Shell, AppProperties; or
    // "(no conversation)", or "(no data <DDEML code>)".
    QByteArray Request(const char* item) {
        using namespace platform;
        HSZ s = DdeCreateStringHandle(client_, "Shell", CP_WINANSI);
        HSZ t = DdeCreateStringHandle(client_, "AppProperties", CP_WINANSI);
        HCONV c = DdeConnect(client_, s, t, nullptr);
        DdeFreeStringHandle(client_, s);
        DdeFreeStringHandle(client_, t);
        if (!c)
            return "(no conversation)";
        HSZ i = DdeCreateStringHandle(client_, item, CP_WINANSI);
        HDDEDATA data = DdeClientTransaction(nullptr, 0, c, i, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
        DdeFreeStringHandle(client_, i);
        const UINT error = DdeGetLastError(client_);
        DdeDisconnect(c);
        if (!data)
            return "(no data " + QByteArray::number(error, 16) + ")";
        QByteArray bytes(static_cast<int>(DdeGetData(data, nullptr, 0, 0)), '\0');
        DdeGetData(data, bytes.data(), static_cast<DWORD>(bytes.size()), 0);
        DdeFreeDataHandle(data);
        return bytes.left(bytes.indexOf('\0'));
    }

private:
    QProcess process_;
    platform::DWORD client_ = 0;
};

}  // namespace qorn_test
