// The real qorn-shell over a fixture menu: what it lists and what it writes,
// asked through DDE as a client asks it.
#include <QtTest>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <csignal>

#include "menu_service/execute_parser.h"
#include "platform/dde/dde.h"
#include "platform/dde/shell_refusal.h"
#include "tests/support/test_env.h"

#include <glib.h>

using namespace platform;

namespace {

// DdeInitialize wants a callback, but these tests make synchronous transactions and read the
// results from the return values, so it has nothing to answer.
HDDEDATA ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// Each fixture supplies its own Name through the keys. "true" is a command that exists on PATH,
// and writesAMenuItemBackAsItsEntry later expects to find it copied into a new entry.
QByteArray Entry(const QByteArray& keys) { return "[Desktop Entry]\nType=Application\nExec=true\n" + keys + "\n"; }

}  // namespace

class QornShellTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QProcess shell_;
    DWORD client_ = 0;

    // The shell gets this as XDG_DATA_HOME, so Apps() is both where it writes entries and where
    // the tests look for them.
    QString DataHome() const { return root_.path() + "/home"; }
    QString Apps() const { return DataHome() + "/applications"; }

    // The two names are needed only while connecting, so their handles are freed before the result
    // is known to be good. The caller disconnects a conversation that isn't null.
    HCONV Connect(const char* service, const char* topic) {
        HSZ s = DdeCreateStringHandle(client_, service, CP_WINANSI);
        HSZ t = DdeCreateStringHandle(client_, topic, CP_WINANSI);
        HCONV c = DdeConnect(client_, s, t, nullptr);
        DdeFreeStringHandle(client_, s);
        DdeFreeStringHandle(client_, t);
        return c;
    }

    // Failures come back as text in parentheses, so a failed comparison shows whether the
    // connection or the request went wrong. A conversation is opened and closed for each question.
    QByteArray Request(const char* item) {
        HCONV c = Connect("Shell", "AppProperties");
        if (!c)
            return "(no conversation)";
        HSZ i = DdeCreateStringHandle(client_, item, CP_WINANSI);
        HDDEDATA data = DdeClientTransaction(nullptr, 0, c, i, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
        DdeFreeStringHandle(client_, i);
        DdeDisconnect(c);
        if (!data)
            return "(no data)";
        // The first DdeGetData, without a buffer, only gives the size; the second copies. The text
        // is then cut at its terminating NUL, so expected values need none.
        QByteArray bytes(static_cast<int>(DdeGetData(data, nullptr, 0, 0)), '\0');
        DdeGetData(data, bytes.data(), static_cast<DWORD>(bytes.size()), 0);
        DdeFreeDataHandle(data);
        return bytes.left(bytes.indexOf('\0'));
    }

    // *status: the server's word on why it refused, as the client gets it.
    bool Execute(const QByteArray& command, DWORD* status = nullptr) {
        HCONV c = Connect("PROGMAN", "PROGMAN");
        if (!c)
            return false;
        HDDEDATA ok = DdeClientTransaction(command.constData(), static_cast<DWORD>(command.size() + 1), c, nullptr,
                                           0, XTYP_EXECUTE, 1000, status);
        DdeDisconnect(c);
        return ok != nullptr;
    }

    // A call as any peer can make it, past what the client library checks.
    static QDBusMessage Raw(const char* busName, const char* method, const QVariantList& args, int timeoutMs = 5000) {
        QDBusMessage m = QDBusMessage::createMethodCall(QString("org.quorlane.Dde.") + busName, "/org/quorlane/Dde",
                                                        "org.quorlane.Dde", method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().call(m, QDBus::Block, timeoutMs);
    }

    QStringList WrittenEntries() { return QDir(Apps()).entryList({"quorlane-*"}, QDir::Files | QDir::Hidden); }

    // A written entry as the desktop reads it.
    QString Key(const QString& file, const char* key) {
        // GLib undoes the key file's own escapes, so the values compared are one level above the
        // raw file: Exec still has its quoting and its doubled percent signs. "(unreadable)" means
        // the file did not load, "(none)" that the key is missing.
        GKeyFile* keys = g_key_file_new();
        QString value = "(unreadable)";
        if (g_key_file_load_from_file(keys, QFile::encodeName(file).constData(), G_KEY_FILE_NONE, nullptr)) {
            gchar* v = g_key_file_get_string(keys, "Desktop Entry", key, nullptr);
            value = v ? QString::fromUtf8(v) : QString("(none)");
            g_free(v);
        }
        g_key_file_free(keys);
        return value;
    }

private slots:
    void initTestCase() {
        using qorn_test::WriteFile;
        // Two data directories, so that the same id, dup.desktop, can exist in both and the order
        // of the search shows in the result.
        const QString first = root_.path() + "/first/applications/";
        const QString second = root_.path() + "/second/applications/";
        WriteFile(first + "alpha.desktop", Entry("Name=Alpha\nName[de]=Alfa\nPath=/srv/alpha\nCategories=Game;ArcadeGame;"));
        WriteFile(first + "dup.desktop", Entry("Name=First Dup\nCategories=Game;"));
        WriteFile(second + "dup.desktop", Entry("Name=Second Dup\nCategories=Game;"));
        WriteFile(first + "quoted.desktop", Entry("Name=Say \"Hi\"\nCategories=Game;"));
        // This entry and the next three must stay out of the list, each for its own reason:
        // NoDisplay, another desktop only, not this desktop, and a TryExec program that doesn't
        // exist.
        WriteFile(first + "hidden-game.desktop", Entry("Name=NoDisplay Game\nNoDisplay=true\nCategories=Game;"));
        WriteFile(first + "kde-game.desktop", Entry("Name=KDE Game\nOnlyShowIn=KDE;\nCategories=Game;"));
        WriteFile(first + "not-here.desktop", Entry("Name=Not Here\nNotShowIn=GNOME;\nCategories=Game;"));
        WriteFile(first + "missing.desktop", Entry("Name=Missing\nTryExec=/nonexistent/prog\nCategories=Game;"));
        // Two main categories put this one in two groups, Accessories and Games. The entry after
        // it has no category and belongs in Other.
        WriteFile(first + "tool.desktop", Entry("Name=Tool\nCategories=Utility;Game;"));
        WriteFile(first + "plain.desktop", Entry("Name=Plain"));
        QDir().mkpath(Apps());

        // The shell reads its surroundings from here, so all of it is set before the start.
        // "first" stands before "second" and wins for a shared id, GNOME decides OnlyShowIn and
        // NotShowIn, and German picks Name[de].
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", DataHome());
        env.insert("XDG_DATA_DIRS", root_.path() + "/first:" + root_.path() + "/second");
        env.insert("XDG_CURRENT_DESKTOP", "GNOME");
        env.insert("LANGUAGE", "de");
        env.insert("LC_ALL", "de_DE.UTF-8");
        shell_.setProcessEnvironment(env);
        shell_.start(qorn_test::BinaryDir() + "/qorn-shell", {});
        QVERIFY(shell_.waitForStarted());
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // waitForStarted only says that the process runs. Both services must be on the bus before
        // a test connects, since Request talks to one and Execute to the other.
        QTRY_VERIFY(bus->isServiceRegistered("org.quorlane.Dde.shell").value() &&
                    bus->isServiceRegistered("org.quorlane.Dde.progman").value());
        QCOMPARE(DdeInitialize(&client_, ClientCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    }
    void cleanupTestCase() {
        // The client is closed while the shell can still be there. The kill does no harm when the
        // last test has already ended the process.
        DdeUninitialize(client_);
        shell_.kill();
        shell_.waitForFinished();
    }

    void listsTheMainCategories() {
        // The list is the same whether or not a group holds anything: no fixture is in
        // Development, for example. The names stay English under the German locale, and a line
        // break follows the last one too.
        QCOMPARE(Request("Groups"), QByteArray("Accessories\r\nDevelopment\r\nEducation\r\nGames\r\nGraphics\r\n"
                                               "Internet\r\nMultimedia\r\nOffice\r\nScience\r\nSettings\r\n"
                                               "System\r\nOther\r\n"));
    }

    // Only what the menu shows, by its name in the user's language, each
    // entry started and drawn through its own file; the first of one id wins.
    void listsAGroupAsTheMenuShowsIt() {
        const QString first = root_.path() + "/first/applications/";
        // Asked in lower case, answered as "Games": the look-up ignores case. Splitting at the
        // line feed leaves a carriage return on each line and one empty piece after the last
        // break.
        QList<QByteArray> lines = Request("games").split('\n');
        // Four remain of the Games fixtures: alpha, the first dup, quoted and tool.
        QCOMPARE(lines.takeFirst(), QByteArray("\"Games\",4\r"));
        QCOMPARE(lines.takeLast(), QByteArray());
        QStringList got;
        for (const QByteArray& l : lines)
            got << QString::fromUtf8(l);
        // The order of the items is not part of what is checked.
        got.sort();
        auto line = [&](const char* name, const char* file, const char* dir = "") {
            // The entry's path fills two fields, the command and the icon, with the directory
            // between them. For alpha that is "Alfa", the path of alpha.desktop, /srv/alpha, the
            // same path again and five zeros. Double quotes delimit fields, so those inside a name
            // arrive as single ones.
            return QString("\"%1\",\"%2%3\",%4,%2%3,0,0,0,0,0\r").arg(name, first, file, dir);
        };
        QCOMPARE(got, QStringList({line("Alfa", "alpha.desktop", "/srv/alpha"), line("First Dup", "dup.desktop"),
                                   line("Say 'Hi'", "quoted.desktop"), line("Tool", "tool.desktop")}));
        QVERIFY(Request("Accessories").contains("\"Tool\""));
        QVERIFY(Request("Other").contains("\"Plain\""));
        // An unknown group is refused outright and not answered with an empty list.
        QCOMPARE(Request("No Such Group"), QByteArray("(no data)"));
    }

    void writesAnEntryTheMenuLists() {
        // The fields in use are the command line, the name, the icon index, and the directory in
        // seventh place; the others are left empty or 0.
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(/bin/echo 'two words' 'a\\b' 100%,Echo Test,,0,,,/tmp,,0)]"));
        QCOMPARE(WrittenEntries(), QStringList({"quorlane-echo-test.desktop"}));
        const QString file = Apps() + "/quorlane-echo-test.desktop";
        // Single quotes become double ones, the backslash inside quotes is doubled, and "%"
        // becomes "%%", because a lone one would start a field code in an Exec line.
        QCOMPARE(Key(file, "Exec"), QString("/bin/echo \"two words\" \"a\\\\b\" 100%%"));
        QCOMPARE(Key(file, "Path"), QString("/tmp"));
        QCOMPARE(Key(file, "Categories"), QString("Game;"));
        // No icon was named in the command, so the entry gets the general one for programs.
        QCOMPARE(Key(file, "Icon"), QString("application-x-executable"));
        QProcess validate;
        validate.start("desktop-file-validate", {file});
        QVERIFY(validate.waitForFinished());
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
        // Retried, because the running shell may take a moment to notice the new file.
        QTRY_VERIFY(Request("Games").contains("\"Echo Test\",\"" + file.toUtf8() + "\""));

        // The same again takes the next id and leaves the first alone.
        const QByteArray before = qorn_test::ReadFile(file);
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(/bin/echo,Echo Test,,0,,,,,0)]"));
        // The listing is sorted by name, and "-" sorts before ".", so the second entry comes
        // first.
        QCOMPARE(WrittenEntries(), QStringList({"quorlane-echo-test-2.desktop", "quorlane-echo-test.desktop"}));
        QCOMPARE(qorn_test::ReadFile(file), before);
    }

    // A program whose path holds blanks reaches the entry whole, with its
    // arguments behind it; with none, the item's name comes from its file.
    void writesAProgramWhosePathHoldsBlanks() {
        // Blanks in both the folder and the file name, sent without quotes: the program's end
        // can't be found by cutting at the first blank.
        const QString dir = root_.path() + "/My Tools";
        const QString program = dir + "/run it";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(QFile::copy("/bin/echo", program));
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(" + program.toUtf8() + " -n 'a b',Spaced,,0,,,,,0)]"));
        QCOMPARE(Key(Apps() + "/quorlane-spaced.desktop", "Exec"), QString("\"%1\" -n \"a b\"").arg(program));
        // A blank after the path and no name: the blank must not reach Exec, and the file name
        // "run it" gives the id "run-it".
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(" + program.toUtf8() + " ,,,0,,,,,0)]"));
        QCOMPARE(Key(Apps() + "/quorlane-run-it.desktop", "Exec"), QString("\"%1\"").arg(program));

        // A "%" in the program's path: the entry must still be one the menu
        // lists, and start that program.
        const QString percent = root_.path() + "/100%/tool";
        QVERIFY(QDir().mkpath(root_.path() + "/100%"));
        QVERIFY(QFile::copy("/bin/echo", percent));
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(" + percent.toUtf8() + " a%b,Percent,,0,,,,,0)]"));
        const QString file = Apps() + "/quorlane-percent.desktop";
        // With a "%" in its path the program is not written in first place. It becomes an argument
        // of env, where the doubled sign is read back as one; "a%b" is doubled in the same way.
        QCOMPARE(Key(file, "Exec"), QString("env %1 a%%b").arg(QString(percent).replace("%", "%%")));
        QTRY_VERIFY(Request("Games").contains("\"Percent\""));
    }

    // A bare name is found where a started item finds it: on PATH it stays
    // bare; beside the programs (qorn in a build tree) or in the working
    // directory it is written with the full path the desktop needs.
    void findsABareProgramAsAStartDoes() {
        const QString dir = root_.path() + "/work";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(QFile::copy("/bin/echo", dir + "/local-tool"));
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(sh -c,On Path,,0,,,,,0)]"));
        QCOMPARE(Key(Apps() + "/quorlane-on-path.desktop", "Exec"), QString("sh -c"));
        // "qorn" lies beside the shell's own program, so the expected entry has its full path and
        // keeps the argument.
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(qorn games,Sub Group,,0,,,,,0)]"));
        QCOMPARE(Key(Apps() + "/quorlane-sub-group.desktop", "Exec"),
                 QString(QDir(qorn_test::BinaryDir()).filePath("qorn") + " games"));
        // The seventh field names the directory that holds local-tool. Without it the same command
        // below must be refused, which shows that the directory made the difference.
        QVERIFY(Execute("[ShowGroup(Games,1)][AddItem(local-tool ,Local,,0,,," + dir.toUtf8() + ",,0)]"));
        QCOMPARE(Key(Apps() + "/quorlane-local.desktop", "Exec"), QString(dir + "/local-tool"));
        QVERIFY(!Execute("[ShowGroup(Games,1)][AddItem(local-tool ,Elsewhere,,0,,,,,0)]"));
    }

    // A document or folder item opens as it does from the group, with its
    // type's default application; parameters would be lost, so are refused.
    void writesADocumentAsAnEntryThatOpensIt() {
        const QString doc = qorn_test::WriteFile(root_.path() + "/docs/my notes.txt", "hi\n");
        QVERIFY(Execute("[ShowGroup(Office,1)][AddItem(" + doc.toUtf8() + " ,Notes,,0,,,,,0)]"));
        const QString file = Apps() + "/quorlane-notes.desktop";
        // The blank in "my notes.txt" forces quotes around the path. The folder below has none in
        // its name and is written bare.
        QCOMPARE(Key(file, "Exec"), QString("gio open \"%1\"").arg(doc));
        // Its type's icon rather than a program's (which names the fixture
        // menu, without a MIME database, cannot tell).
        QVERIFY(Key(file, "Icon") != "application-x-executable");
        QVERIFY(Execute("[ShowGroup(Office,1)][AddItem(" + root_.path().toUtf8() + "/docs ,Docs,,0,,,,,0)]"));
        const QString folder = Apps() + "/quorlane-docs.desktop";
        QCOMPARE(Key(folder, "Exec"), QString("gio open %1/docs").arg(root_.path()));
        QVERIFY(Key(folder, "Icon") != "application-x-executable");
        QVERIFY(!Execute("[ShowGroup(Office,1)][AddItem(" + doc.toUtf8() + " -x,Notes Args,,0,,,,,0)]"));
        QTRY_VERIFY(Request("Office").contains("\"Notes\""));
    }

    // An item copied from the menu goes back as the entry it came from, in
    // the group shown; arguments would be files for it and are refused.
    void writesAMenuItemBackAsItsEntry() {
        const QByteArray alpha = (root_.path() + "/first/applications/alpha.desktop").toUtf8();
        QVERIFY(Execute("[ShowGroup(Accessories,1)][AddItem(" + alpha + ",Alpha Again,,0,,,,,0)]"));
        const QString file = Apps() + "/quorlane-alpha-again.desktop";
        // Command and directory come from alpha.desktop, while the category comes from the group
        // shown: Accessories gives Utility, and alpha's own Game and ArcadeGame are not carried
        // over.
        QCOMPARE(Key(file, "Exec"), QString("true"));
        QCOMPARE(Key(file, "Path"), QString("/srv/alpha"));
        QCOMPARE(Key(file, "Categories"), QString("Utility;"));
        QVERIFY(!Execute("[ShowGroup(Games,1)][AddItem(" + alpha + " extra,Alpha Args,,0,,,,,0)]"));
    }

    // An item that names no working directory starts in the folder of its
    // program or document, and so does the entry written for it; a bare
    // name starts where the group runs, and the menu's own place stands in.
    void theItemsStartingFolderBecomesPath_data() {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::addColumn<QByteArray>("workDir");
        QTest::addColumn<QString>("path");
        const QByteArray docs = (root_.path() + "/start docs").toUtf8();
        QDir().mkpath(docs);
        qorn_test::WriteFile(docs + "/plan.txt", "x\n");
        QTest::newRow("program") << QByteArray("/bin/echo hi") << QByteArray() << QString("/bin");
        QTest::newRow("a folder given wins") << QByteArray("/bin/echo hi") << QByteArray("/tmp") << QString("/tmp");
        QTest::newRow("document") << docs + "/plan.txt " << QByteArray() << QString::fromUtf8(docs);
        QTest::newRow("bare name") << QByteArray("sh -c") << QByteArray() << QString("(none)");
    }
    void theItemsStartingFolderBecomesPath() {
        QFETCH(QByteArray, commandLine);
        QFETCH(QByteArray, workDir);
        QFETCH(QString, path);
        const QByteArray name = "Start " + QByteArray(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(Execute("[ShowGroup(Office,1)][AddItem(" + commandLine + "," + name + ",,0,,," + workDir + ",,0)]"));
        QCOMPARE(Key(Apps() + "/quorlane-" + QString(name).toLower().replace(' ', '-') + ".desktop", "Path"), path);
    }

    // Each refusal says which rule refused, in the status the client gets.
    void refusesWhatItCannotWriteSoundly_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("sameNamed");  // entries of the item's name made first
        QTest::addColumn<int>("status");
        const QByteArray games = "[ShowGroup(Games,1)]";
        const QByteArray alpha = (root_.path() + "/first/applications/alpha.desktop").toUtf8();
        const QByteArray doc = qorn_test::WriteFile(root_.path() + "/refused/doc.txt", "x\n").toUtf8();
        QTest::newRow("line break in a name") << games + "[AddItem(/bin/echo,A\nExec=x,,0,,,,,0)]" << 0
                                              << int(kShellRefusalControlCharacter);
        QTest::newRow("tab in the description") << games + "[AddItem(/bin/echo,Notes\t1995,,0,,,,,0)]" << 0
                                                << int(kShellRefusalControlCharacter);
        QTest::newRow("tab in a directory") << games + "[AddItem(/bin/echo,A,,0,,,/tmp\t,,0)]" << 0
                                            << int(kShellRefusalControlCharacter);
        QTest::newRow("unknown group") << QByteArray("[ShowGroup(Nope,1)][AddItem(/bin/echo,A,,0,,,,,0)]") << 0
                                       << int(kShellRefusalNoSuchGroup);
        QTest::newRow("no group shown") << QByteArray("[AddItem(/bin/echo,A,,0,,,,,0)]") << 0
                                        << int(kShellRefusalNoGroupShown);
        QTest::newRow("no such program") << games + "[AddItem(/nonexistent/x,A,,0,,,,,0)]" << 0
                                         << int(kShellRefusalNoProgram);
        QTest::newRow("relative directory") << games + "[AddItem(/bin/echo,A,,0,,,tmp,,0)]" << 0
                                            << int(kShellRefusalRelativeWorkDir);
        QTest::newRow("not UTF-8") << games + "[AddItem(/bin/echo,A\xff,,0,,,,,0)]" << 0 << int(kShellRefusalNotUtf8);
        QTest::newRow("document with parameters") << games + "[AddItem(" + doc + " -x,A,,0,,,,,0)]" << 0
                                                  << int(kShellRefusalDocumentArguments);
        QTest::newRow("desktop entry with parameters") << games + "[AddItem(" + alpha + " x,A,,0,,,,,0)]" << 0
                                                       << int(kShellRefusalEntryArguments);
        QTest::newRow("not a command") << QByteArray("[DeleteGroup(Games)]") << 0 << int(kShellRefusalNotUnderstood);
        QTest::newRow("the 1,001st entry of one name") << games + "[AddItem(/bin/echo,Many,,0,,,,,0)]" << 1000
                                                       << int(kShellRefusalNamesTaken);
    }
    void refusesWhatItCannotWriteSoundly() {
        QFETCH(QByteArray, command);
        QFETCH(int, sameNamed);
        QFETCH(int, status);
        QStringList made;
        for (int n = 1; n <= sameNamed; ++n)
            made << qorn_test::WriteFile(Apps() + "/quorlane-many" + (n == 1 ? QString() : QString("-%1").arg(n)) +
                                             ".desktop",
                                         "");
        const QStringList before = WrittenEntries();
        DWORD said = 0;
        QVERIFY(!Execute(command, &said));
        QCOMPARE(DdeGetLastError(client_), DMLERR_NOTPROCESSED);
        QCOMPARE(int(said), status);
        QCOMPARE(WrittenEntries(), before);
        for (const QString& f : made)
            QFile::remove(f);
    }

    // Every call names its service and topic: a pair that Connect refuses
    // is not served by asking for it directly.
    void servesOnlyThePairsItConnects_data() {
        QTest::addColumn<QByteArray>("service");
        QTest::addColumn<QByteArray>("topic");
        QTest::addColumn<bool>("served");
        QTest::newRow("Shell, AppProperties") << QByteArray("Shell") << QByteArray("AppProperties") << true;
        QTest::newRow("PROGMAN, PROGMAN") << QByteArray("PROGMAN") << QByteArray("PROGMAN") << true;
        QTest::newRow("PROGMAN, AppProperties") << QByteArray("PROGMAN") << QByteArray("AppProperties") << false;
        QTest::newRow("Shell, PROGMAN") << QByteArray("Shell") << QByteArray("PROGMAN") << false;
    }
    void servesOnlyThePairsItConnects() {
        QFETCH(QByteArray, service);
        QFETCH(QByteArray, topic);
        QFETCH(bool, served);
        const QByteArray busName = service.toLower();
        const QString s = QString::fromLatin1(service), t = QString::fromLatin1(topic);
        const QDBusMessage connect = Raw(busName, "Connect", {s, t});
        QCOMPARE(connect.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(connect.arguments().value(0).toBool(), served);

        const QDBusMessage request = Raw(busName, "Request", {s, t, QString("Groups"), 1u});
        QCOMPARE(request.type() == QDBusMessage::ReplyMessage, served && topic == "AppProperties");
        const QStringList before = WrittenEntries();
        const QByteArray command = "[ShowGroup(Games,1)][AddItem(/bin/echo,Pair " + service + " " + topic + ",,0,,,,,0)]";
        const QDBusMessage execute = Raw(busName, "Execute", {s, t, command + '\0'});
        const bool added = execute.type() == QDBusMessage::ReplyMessage && execute.arguments().value(0).toBool();
        QCOMPARE(added, served && topic == "PROGMAN");
        QCOMPARE(WrittenEntries().size(), before.size() + (added ? 1 : 0));
    }

    void parsesExecuteTextStrictly_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("parsed");  // "Kind:arg|arg", empty when refused
        // The blank behind EDIT.EXE is dropped, while empty fields are kept, so the nine arguments
        // keep their places.
        QTest::newRow("the client's form") << QByteArray("[ShowGroup(Main,1)][AddItem(D:\\APPS\\EDIT.EXE ,Editor,,0,,,D:\\DOCS,,0)]")
                                           << QStringList({"S:Main|1", "A:D:\\APPS\\EDIT.EXE|Editor||0|||D:\\DOCS||0"});
        QTest::newRow("any case") << QByteArray("[showgroup(Main,1)]") << QStringList({"S:Main|1"});
        // Nothing may stand outside the brackets, not even a blank, whether before the first
        // command or between two.
        QTest::newRow("text before") << QByteArray(" [ShowGroup(Main,1)]") << QStringList();
        QTest::newRow("text between") << QByteArray("[ShowGroup(Main,1)] [ShowGroup(Main,1)]") << QStringList();
        QTest::newRow("unclosed") << QByteArray("[ShowGroup(Main,1)") << QStringList();
        QTest::newRow("quote in an argument") << QByteArray("[AddItem(a\"b)]") << QStringList();
        QTest::newRow("nested parenthesis") << QByteArray("[AddItem(a(b))]") << QStringList();
        QTest::newRow("unknown command") << QByteArray("[DeleteGroup(Main)]") << QStringList();
        QTest::newRow("show code not a number") << QByteArray("[ShowGroup(Main,x)]") << QStringList();
        // Ten commas make eleven arguments, one more than is accepted here.
        QTest::newRow("eleven arguments") << QByteArray("[AddItem(a,,,,,,,,,,)]") << QStringList();
        QTest::newRow("icon index too long") << QByteArray("[AddItem(a,b,c,1234567)]") << QStringList();
        // A command line of one blank is empty once trimmed, and an item can't be without one.
        QTest::newRow("empty command line") << QByteArray("[AddItem( ,b)]") << QStringList();
    }
    void parsesExecuteTextStrictly() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, parsed);
        const auto commands = qorn_shell::ParseExecuteText(std::string_view(text.constData(), text.size()));
        QStringList got;
        // A refusal has no value, and value_or turns it into an empty list, which is what the
        // refused rows expect.
        for (const auto& c : commands.value_or(std::vector<qorn_shell::ShellCommand>{})) {
            QStringList args;
            for (const std::string& a : c.args)
                args << QString::fromStdString(a);
            got << QString(c.kind == qorn_shell::ShellCommand::kShowGroup ? "S:" : "A:") + args.join('|');
        }
        QCOMPARE(got, parsed);
    }

    // A call far larger than any real one is refused before it is copied or
    // read, and the server goes on answering.
    void refusesAnOversizedCallAndGoesOn_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("request") << QByteArray("Request");
        QTest::newRow("execute") << QByteArray("Execute");
        QTest::newRow("connect") << QByteArray("Connect");
    }
    void refusesAnOversizedCallAndGoesOn() {
        QFETCH(QByteArray, method);
        const QByteArray service = method == "Execute" ? "PROGMAN" : "Shell";
        const QString topic = method == "Execute" ? "PROGMAN" : "AppProperties";
        QCOMPARE(Raw(service.toLower(), "Connect", {QString(service), topic}).arguments().value(0).toBool(), true);
        const int huge = 64 * 1024 * 1024;
        QVariantList args = {QString(service), topic};
        if (method == "Request")
            args << QString(huge, QLatin1Char('x')) << 1u;
        else if (method == "Execute")
            args << QByteArray("[ShowGroup(Games,1)]").append(huge - 1024 * 1024, ' ');  // the bus's array limit
        else
            args[1] = QString(huge, QLatin1Char('x'));
        const QDBusMessage reply = Raw(service.toLower(), method, args, 20000);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QString("org.quorlane.Dde.Error.NotProcessed"));
        QCOMPARE(Request("Groups").left(11), QByteArray("Accessories"));
    }

    // A stopped server holds the connection attempt no longer than its bound.
    void aStoppedServerGivesNoConversation() {
        // A stopped process keeps its connection and its names on the bus, so the service still
        // looks present but never answers. Only the time limit can end the attempt.
        QVERIFY(::kill(static_cast<pid_t>(shell_.processId()), SIGSTOP) == 0);
        HCONV c = Connect("Shell", "AppProperties");
        ::kill(static_cast<pid_t>(shell_.processId()), SIGCONT);
        // Checked after the shell has been continued, since a failed check leaves the function and
        // would otherwise leave the shell stopped for the next one.
        QVERIFY(!c);
        QCOMPARE(DdeGetLastError(client_), DMLERR_NO_CONV_ESTABLISHED);
        // Eleven is the length of "Accessories"; the shell must answer again after its pause.
        QCOMPARE(Request("Groups").left(11), QByteArray("Accessories"));
    }

    // A server killed in the middle of a request is told apart from a slow
    // one. (Last: the server is gone afterwards.)
    void aServerKilledMidCallHasDied() {
        // Connected while the server still runs, because a stopped one gives no conversation, as
        // the test before shows.
        HCONV c = Connect("Shell", "AppProperties");
        QVERIFY(c);
        const pid_t pid = static_cast<pid_t>(shell_.processId());
        QVERIFY(::kill(pid, SIGSTOP) == 0);
        // Fires inside the request's wait, while the server holds the call.
        QTimer::singleShot(100, [pid] { ::kill(pid, SIGKILL); });
        HSZ i = DdeCreateStringHandle(client_, "Games", CP_WINANSI);
        // The limit of 5000 ms is far beyond the kill at 100 ms, so the call should end through
        // the server's death and not through a timeout.
        HDDEDATA data = DdeClientTransaction(nullptr, 0, c, i, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
        DdeFreeStringHandle(client_, i);
        DdeDisconnect(c);
        QVERIFY(!data);
        QCOMPARE(DdeGetLastError(client_), DMLERR_SERVER_DIED);
    }
};

QTEST_GUILESS_MAIN(QornShellTest)
#include "qorn_shell_test.moc"
