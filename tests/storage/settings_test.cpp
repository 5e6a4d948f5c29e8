// The settings file and the group settings, through the real profile files
// in a private XDG home and a real window with the group window's menu.
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/profile/profile.h"
#include "platform/window/window.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/state/group_state.h"
#include "storage/group_file.h"
#include "storage/password.h"
#include "storage/settings.h"
#include "tests/support/test_env.h"
#include "tests/support/test_main.h"

using namespace platform;
using namespace qorn;
using qorn_test::ReadFile;
using qorn_test::ScopedXdgHome;
using qorn_test::WriteFile;

namespace {

// The same name registers the class in initTestCase and creates the windows in CreateTestWindow,
// so the two cannot drift apart.
constexpr const char* kTestClass = "SettingsTestWindow";

// Reads one value back through the profile API. An absent key comes back as "<missing>", which
// keeps it apart from a key that is there with an empty value. The buffer holds 1023 characters
// and the terminator, so longer values must be checked another way.
std::string Get(const char* section, const char* key, const std::string& file) {
    char buffer[1024];
    GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, file.c_str());
    return buffer;
}

// Walks the On Use ids from Move Back to Shutdown and returns the first one with a check mark, or
// 0 when none has it. This relies on the ids being consecutive; a second checked item further on
// would go unnoticed.
UINT CheckedOnUse(HWND window) {
    for (UINT id = IDM_ONUSE_MOVEBACK; id <= IDM_ONUSE_SHUTDOWN; ++id)
        if (GetMenuState(GetMenu(window), id, MF_BYCOMMAND) & MF_CHECKED)
            return id;
    return 0;
}

}  // namespace

// Qt Test runs each slot that has a _data partner once per row, with init and cleanup around every
// row, so no row sees the files, globals or window of another.
class SettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedXdgHome> home_;
    // Where the tests look for the settings file on disk. It is worked out once in init, so it
    // does not follow a later change of XDG_CONFIG_HOME.
    std::string settingsPath_;
    // Null until a test calls CreateTestWindow; cleanup destroys whatever is left here.
    HWND window_;

    // The null menu argument lets the window take the menu of its class, which CheckedOnUse reads.
    // Without WS_VISIBLE the window starts hidden; tests that need it on screen call ShowWindow
    // themselves.
    void CreateTestWindow(int x = 40, int y = 50, int width = 320, int height = 240) {
        window_ = CreateWindow(kTestClass, "Games - Games", WS_OVERLAPPEDWINDOW | WS_VSCROLL, x, y, width, height,
                               HWND(), nullptr, GetInstance(), nullptr);
    }
    // A call with all three names null flushes the profile's pending writes, so that the file on
    // disk can be compared afterwards. A failing QVERIFY in here records the failure but returns
    // only from this helper; the calling test runs on.
    void FlushBoth() {
        QVERIFY(WritePrivateProfileString(nullptr, nullptr, nullptr, kSettingsFile));
        QVERIFY(WritePrivateProfileString(nullptr, nullptr, nullptr, g.groupFilePath.c_str()));
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsWindowPlacement_data();
    void loadsWindowPlacement();
    void savesOnlyTheNormalPlacement_data();
    void savesOnlyTheNormalPlacement();
    void loadsGroupSettings_data();
    void loadsGroupSettings();
    void loadsTheStoredPasswordWhole_data();
    void loadsTheStoredPasswordWhole();
    void savesGroupSettings_data();
    void savesGroupSettings();
    void clearPasswordIsStoredAsDigest();
    void unwritableSettingsDirectoryLosesNothingElse();
    void readOnlyGroupFileRefusesTheProtection();
};

void SettingsTest::initTestCase() {
    // The program's resources are set before the class that names its menu by resource id is
    // registered and before any window is made from it.
    SetResources(&ProgramResources());
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.menuResource = IDR_MAINMENU;
    wc.lpszClassName = kTestClass;
    QVERIFY(RegisterClass(&wc));
}

// Builds a fresh state for every row. The home comes first because both paths derive from it, and
// the group name and path are set after ResetGlobals so that they outlast it. Only the group
// file's directory is made; the file itself is left to each test.
void SettingsTest::init() {
    home_ = std::make_unique<ScopedXdgHome>();
    settingsPath_ = (home_->configHome() + "/Quorlane.ini").toStdString();
    ResetGlobals();
    std::strcpy(g.group.groupName, "Games");
    g.groupFilePath = (home_->dataHome() + "/quorlane/games.qrn").toStdString();
    QDir().mkpath(home_->dataHome() + "/quorlane");
    // Clears the handle of the previous row, so cleanup has nothing stale to look at when a test
    // makes no window.
    window_ = HWND();
}

// Teardown runs in the reverse order of use: the window goes first, then the messages still queued
// are handled, and only then is the home released.
void SettingsTest::cleanup() {
    if (IsWindow(window_))
        DestroyWindow(window_);
    PumpPendingMessages();
    home_.reset();
}

void SettingsTest::loadsWindowPlacement_data() {
    QTest::addColumn<QByteArray>("settings");  // null: no settings file
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Short name for the expected value of every field that has no usable number.
    const int D = CW_USEDEFAULT;

    QTest::newRow("first run: no file") << QByteArray() << D << D << D << D;
    QTest::newRow("no section for the group") << QByteArray("[Other]\nWindow=1,2,3,4\n") << D << D << D << D;
    QTest::newRow("as written") << QByteArray("[Games]\nWindow=100,80,640,480\n") << 100 << 80 << 640 << 480;
    QTest::newRow("section name without case") << QByteArray("[GAMES]\nwindow=1,2,3,4\n") << 1 << 2 << 3 << 4;
    QTest::newRow("negative coordinates") << QByteArray("[Games]\nWindow=-4,-4,648,488\n") << -4 << -4 << 648
                                          << 488;
    QTest::newRow("empty value") << QByteArray("[Games]\nWindow=\n") << D << D << D << D;
    // 32768 in the file loads as CW_USEDEFAULT, the same result as having no value at all.
    QTest::newRow("the default text") << QByteArray("[Games]\nWindow=32768,32768,32768,32768\n") << D << D << D
                                      << D;
    // Each field keeps its low 16 bits as a signed number: 65532 - 65536 = -4, and 70000 - 65536 =
    // 4464.
    QTest::newRow("low 16 bits") << QByteArray("[Games]\nWindow=65532,70000,648,488\n") << -4 << 4464 << 648
                                 << 488;
    // Fields default one by one: the two that are present count, and only the missing width and
    // height fall back.
    QTest::newRow("two fields") << QByteArray("[Games]\nWindow=100,200\n") << 100 << 200 << D << D;
    QTest::newRow("one field") << QByteArray("[Games]\nWindow=100\n") << 100 << D << D << D;
    // The gap between two commas still counts as a field, so 30 and 40 remain width and height
    // instead of moving up.
    QTest::newRow("empty field keeps its place") << QByteArray("[Games]\nWindow=10,,30,40\n") << 10 << D << 30
                                                 << 40;
    QTest::newRow("blanks and a fifth field") << QByteArray("[Games]\nWindow= 5, 6 ,7,8,9\n") << 5 << 6 << 7 << 8;
    // Text that is not a number gives 0, unlike an empty field, which gives the default.
    QTest::newRow("text reads as 0") << QByteArray("[Games]\nWindow=abc,1,2,3\n") << 0 << 1 << 2 << 3;
}

void SettingsTest::loadsWindowPlacement() {
    QFETCH(QByteArray, settings);
    // A default-constructed QByteArray is null, which is different from an empty one; only the
    // first-run row has it, and for that row no file is written.
    if (!settings.isNull())
        WriteFile(QString::fromStdString(settingsPath_), settings);
    int x = 0, y = 0, width = 0, height = 0;
    LoadWindowPlacement(&x, &y, &width, &height);
    QTEST(x, "x");
    QTEST(y, "y");
    QTEST(width, "width");
    QTEST(height, "height");
}

void SettingsTest::savesOnlyTheNormalPlacement_data() {
    QTest::addColumn<int>("state");
    QTest::newRow("normal") << SW_SHOWNORMAL;
    QTest::newRow("maximised") << SW_MAXIMIZE;
    QTest::newRow("minimised") << SW_MINIMIZE;
}

void SettingsTest::savesOnlyTheNormalPlacement() {
    QFETCH(int, state);
    // The stored placement differs from the one CreateTestWindow asks for, so an unwanted save
    // would show up. The nOnUse key is there to prove that a save leaves its neighbours alone.
    const QByteArray earlier("[Games]\nWindow=-4,-4,648,488\nnOnUse=2\n");
    WriteFile(QString::fromStdString(settingsPath_), earlier);
    CreateTestWindow();
    QVERIFY(window_);
    ShowWindow(window_, state);
    // The window system may apply the new state some time after ShowWindow returns, so these
    // checks poll until it holds. Saving earlier could still see a normal window.
    if (state == SW_MAXIMIZE)
        QTRY_VERIFY(IsZoomed(window_));
    if (state == SW_MINIMIZE)
        QTRY_VERIFY(IsIconic(window_));
    RECT r;
    QVERIFY(GetWindowRect(window_, &r));

    SaveWindowPlacement(window_);
    FlushBoth();
    // For a maximised or minimised window the file must stay the same byte for byte, hence the raw
    // comparison rather than a look at single keys.
    if (state != SW_SHOWNORMAL) {
        QCOMPARE(ReadFile(QString::fromStdString(settingsPath_)), earlier);
        return;
    }
    char expected[64];
    // The value holds position and size, not the four edges: a rectangle with the edges 40, 50,
    // 360, 290 is written as "40,50,320,240". The numbers come from GetWindowRect, since the
    // window may not end up exactly where it was requested.
    std::snprintf(expected, sizeof expected, "%d,%d,%d,%d", r.left, r.top, r.right - r.left, r.bottom - r.top);
    QCOMPARE(Get("Games", "Window", settingsPath_), std::string(expected));
    QCOMPARE(Get("Games", "nOnUse", settingsPath_), std::string("2"));
    int x, y, width, height;
    LoadWindowPlacement(&x, &y, &width, &height);
    // Loading gives position and size again, so the edges are rebuilt before the round trip is
    // compared.
    QCOMPARE(RECT({x, y, x + width, y + height}), r);
}

void SettingsTest::loadsGroupSettings_data() {
    QTest::addColumn<QByteArray>("onUseLine");      // in [Games] of the settings file
    QTest::addColumn<QByteArray>("authorityLine");  // in [Group] of the group file
    QTest::addColumn<int>("onUse");
    QTest::addColumn<int>("authority");

    QTest::newRow("first run") << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("Stay in Front") << QByteArray("nOnUse=1") << QByteArray("uAuthority=0") << 1 << 0;
    // The authority is read as hexadecimal, so F is 15; the On Use number is decimal.
    QTest::newRow("Minimize") << QByteArray("nOnUse=2") << QByteArray("uAuthority=F") << 2 << 15;
    QTest::newRow("Shutdown") << QByteArray("nOnUse=3") << QByteArray("uAuthority=9") << 3 << 9;
    // On Use accepts 0 to 3 and anything else becomes 0, Move Back. A lower-case b is as good as B
    // and gives 11.
    QTest::newRow("7 is Move Back") << QByteArray("nOnUse=7") << QByteArray("uAuthority=b") << 0 << 11;
    QTest::newRow("negative is Move Back") << QByteArray("nOnUse=-1") << QByteArray("uAuthority= a") << 0 << 10;
    // Reading stops at the first character that does not fit: "2x" gives 2 and "3zz" gives 3.
    QTest::newRow("number then text") << QByteArray("nOnUse=2x") << QByteArray("uAuthority=3zz") << 2 << 3;
    QTest::newRow("0x prefix") << QByteArray("nOnUse=") << QByteArray("uAuthority=0x8") << 0 << 8;
    QTest::newRow("not hexadecimal") << QByteArray("nOnUse=abc") << QByteArray("uAuthority=zz") << 0 << 0;
    QTest::newRow("empty flags") << QByteArray("nOnUse=1") << QByteArray("uAuthority=") << 1 << 0;
    // 1FFFF needs 17 bits; the top one is dropped and FFFF remains.
    QTest::newRow("16 bits kept") << QByteArray("nOnUse=1") << QByteArray("uAuthority=1FFFF") << 1 << 0xFFFF;
}

void SettingsTest::loadsGroupSettings() {
    QFETCH(QByteArray, onUseLine);
    QFETCH(QByteArray, authorityLine);
    QFETCH(int, onUse);
    QFETCH(int, authority);
    // An empty line column leaves the section header without the key, so the first-run row tests
    // missing keys in files that exist.
    WriteFile(QString::fromStdString(settingsPath_), "[Games]\n" + onUseLine + "\n");
    WriteFile(QString::fromStdString(g.groupFilePath), "[Group]\n" + authorityLine + "\n");
    CreateTestWindow();
    QVERIFY(window_);

    LoadGroupSettings(window_);
    QCOMPARE(int(g.group.nOnUse), onUse);
    // The check mark must follow the loaded value: the menu id is the Move Back id plus nOnUse, so
    // 2 has to check the third item.
    QCOMPARE(CheckedOnUse(window_), UINT(IDM_ONUSE_MOVEBACK + onUse));
    QCOMPARE(int(g.group.uAuthority), authority);
    // None of these files has a szPassword key, and that loads as an empty string.
    QCOMPARE(g.group.szPassword, std::string());
}

void SettingsTest::loadsTheStoredPasswordWhole_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("digest") << QByteArray(MakeStoredPassword("Secret").c_str());
    QTest::newRow("clear") << QByteArray("Secret");
    // Longer than any buffer of the reading code: it still arrives whole.
    QTest::newRow("2000 characters") << QByteArray(2000, 'x');
}

void SettingsTest::loadsTheStoredPasswordWhole() {
    QFETCH(QByteArray, stored);
    WriteFile(QString::fromStdString(g.groupFilePath), "[Group]\nszPassword=" + stored + "\nuAuthority=F\n");
    CreateTestWindow();
    LoadGroupSettings(window_);
    // Compared in memory and not through Get, whose 1024-byte buffer would cut the 2000-character
    // row.
    QCOMPARE(QByteArray::fromStdString(g.group.szPassword), stored);
}

void SettingsTest::savesGroupSettings_data() {
    QTest::addColumn<int>("onUse");
    QTest::addColumn<int>("authority");
    QTest::addColumn<QByteArray>("password");  // "<digest>": a digest made here
    QTest::addColumn<QByteArray>("onUseText");
    QTest::addColumn<QByteArray>("authorityText");

    QTest::newRow("unprotected, nothing changed") << 0 << 0 << QByteArray() << QByteArray("0") << QByteArray("0");
    // Authority is written as one upper-case hexadecimal digit without a prefix: 11 becomes "B".
    QTest::newRow("B in upper case") << 2 << 11 << QByteArray("<digest>") << QByteArray("2") << QByteArray("B");
    QTest::newRow("all checks") << 3 << 15 << QByteArray("<digest>") << QByteArray("3") << QByteArray("F");
    QTest::newRow("no password") << 1 << 9 << QByteArray() << QByteArray("1") << QByteArray("9");
}

void SettingsTest::savesGroupSettings() {
    QFETCH(int, onUse);
    QFETCH(int, authority);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, onUseText);
    QFETCH(QByteArray, authorityText);
    // What the save does not own stays: other keys, other groups, items.
    WriteFile(QString::fromStdString(settingsPath_), "[Work]\nnOnUse=3\n[Games]\nWindow=1,2,3,4\nnOnUse=1\n");
    WriteFile(QString::fromStdString(g.groupFilePath),
              "[Group]\nszDesc=Games and puzzles\nuAuthority=7\nszPassword=Old\nnItem=1\n0=Item0\n"
              "[Item0]\nszFilespec=/usr/games/sol\n");
    // The marker is turned into a digest once, and that one string serves for the save and for all
    // comparisons below.
    std::string stored = password == "<digest>" ? MakeStoredPassword("Secret") : password.toStdString();
    g.group.nOnUse = static_cast<short>(onUse);
    g.group.uAuthority = static_cast<unsigned short>(authority);
    g.group.szPassword = stored;

    // No window is created in this test, so the save gets the null handle from init and must still
    // succeed.
    QCOMPARE(SaveGroupSettings(window_).outcome, SettingsSave::kSaved);
    QVERIFY(FlushSettings());
    FlushBoth();
    QCOMPARE(Get("Games", "nOnUse", settingsPath_), onUseText.toStdString());
    QCOMPARE(Get("Group", "uAuthority", g.groupFilePath), authorityText.toStdString());
    // A digest is written as it is; no password removes the key.
    QCOMPARE(Get("Group", "szPassword", g.groupFilePath), stored.empty() ? std::string("<missing>") : stored);
    // A digest in memory must not be digested a second time by the save.
    QCOMPARE(g.group.szPassword, stored);

    QCOMPARE(Get("Games", "Window", settingsPath_), std::string("1,2,3,4"));
    QCOMPARE(Get("Work", "nOnUse", settingsPath_), std::string("3"));
    QCOMPARE(Get("Group", "szDesc", g.groupFilePath), std::string("Games and puzzles"));
    QCOMPARE(Get("Group", "0", g.groupFilePath), std::string("Item0"));
    QCOMPARE(Get("Item0", "szFilespec", g.groupFilePath), std::string("/usr/games/sol"));
}

void SettingsTest::clearPasswordIsStoredAsDigest() {
    // A group file from before digests: the password in the clear.
    WriteFile(QString::fromStdString(g.groupFilePath), "[Group]\nuAuthority=2\nszPassword=Open Sesame\n");
    CreateTestWindow();
    LoadGroupSettings(window_);
    QCOMPARE(g.group.szPassword, std::string("Open Sesame"));
    // Verification takes a stored password in the clear as well as a digest, so older group files
    // still open before their first save.
    QVERIFY(VerifyPassword("Open Sesame", g.group.szPassword));

    SaveGroupSettings(window_);
    FlushBoth();
    const std::string onDisk = Get("Group", "szPassword", g.groupFilePath);
    // The clear text has only 11 characters, so a value of more than 30 cannot be the password as
    // typed.
    QVERIFY(onDisk.size() > 30);
    // The save also replaces the password in memory, so memory and file hold the same digest.
    QCOMPARE(g.group.szPassword, onDisk);
    // The raw bytes of the whole file are searched, so a leftover copy of the clear text under any
    // key would be found.
    QVERIFY(!ReadFile(QString::fromStdString(g.groupFilePath)).contains("Sesame"));
    QVERIFY(VerifyPassword("Open Sesame", onDisk));
    QVERIFY(!VerifyPassword("open sesame", onDisk));

    // The next run reads the digest whole, and a second save keeps it.
    ResetGlobals();
    std::strcpy(g.group.groupName, "Games");
    // ResetGlobals stands in for a program restart, so the group name and path from init have to
    // be set again before loading.
    g.groupFilePath = (home_->dataHome() + "/quorlane/games.qrn").toStdString();
    LoadGroupSettings(window_);
    QCOMPARE(g.group.szPassword, onDisk);
    QCOMPARE(int(g.group.uAuthority), AUTH_LAUNCH);
    SaveGroupSettings(window_);
    FlushBoth();
    QCOMPARE(Get("Group", "szPassword", g.groupFilePath), onDisk);
}

void SettingsTest::unwritableSettingsDirectoryLosesNothingElse() {
    // The Windows directory lies below a regular file, so it cannot exist.
    QString blocker = WriteFile(home_->root() + "/not-a-directory", "keep me");
    // The settings path now runs through a regular file, which the system reports as ENOTDIR. From
    // here on settingsPath_ no longer names the place in use, so this test builds the path from
    // blocker.
    qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
    WriteFile(QString::fromStdString(g.groupFilePath), "[Group]\nszDesc=Games\n");
    CreateTestWindow();
    ShowWindow(window_, SW_SHOWNORMAL);
    g.group.nOnUse = 2;
    g.group.uAuthority = 4;

    // Each write says that it was refused, and why; the group file's writes
    // go on.
    errno = 0;
    QVERIFY(!SaveWindowPlacement(window_));
    // errno was cleared before the call and is read straight after it, before another call can
    // change it.
    QCOMPARE(errno, ENOTDIR);
    const SettingsSave saved = SaveGroupSettings(window_);
    QCOMPARE(saved.outcome, SettingsSave::kSettingsFileFailed);
    QCOMPARE(saved.error, ENOTDIR);
    // Only the end of the message is compared, with the full path and the reason; the second
    // argument prints the whole text if the check fails.
    QVERIFY2(UnsavedSettingsMessage(saved.error)
                 .ends_with(blocker.toStdString() + "/config/Quorlane.ini: its folder does not exist."),
             UnsavedSettingsMessage(saved.error).c_str());
    // The flush succeeds although the writes before it were refused, and the next check shows that
    // no directory was created along the way.
    QVERIFY(WritePrivateProfileString(nullptr, nullptr, nullptr, kSettingsFile));
    QVERIFY(!QFileInfo::exists(blocker + "/config"));
    QVERIFY(WritePrivateProfileString(nullptr, nullptr, nullptr, g.groupFilePath.c_str()));
    QCOMPARE(ReadFile(blocker), QByteArray("keep me"));
    QCOMPARE(Get("Group", "uAuthority", g.groupFilePath), std::string("4"));
    QCOMPARE(Get("Group", "szDesc", g.groupFilePath), std::string("Games"));

    int x, y, width, height;
    // With the settings file out of reach, loading behaves as on a first run and yields the
    // defaults.
    LoadWindowPlacement(&x, &y, &width, &height);
    QCOMPARE(x, CW_USEDEFAULT);
    QCOMPARE(height, CW_USEDEFAULT);
}

// A group file that may not be written refuses the protection settings: the
// outcome names the group file, and the file stays as it was.
void SettingsTest::readOnlyGroupFileRefusesTheProtection() {
    const QString group = QString::fromStdString(g.groupFilePath);
    WriteFile(group, "[Group]\nuAuthority=2\n");
    // Even the owner loses write permission. These mode bits do not hold back root, so the
    // expected EACCES depends on running as an ordinary user.
    QFile::setPermissions(group, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    CreateTestWindow();
    LoadGroupSettings(window_);
    // 9 differs from the 2 on disk, so a write that got through would be visible in the file
    // comparison below.
    g.group.uAuthority = 9;
    const SettingsSave saved = SaveGroupSettings(window_);
    QCOMPARE(saved.outcome, SettingsSave::kGroupFileFailed);
    QCOMPARE(saved.error, EACCES);
    QVERIFY2(UnsavedGroupMessage(saved.error).ends_with(": the file or its folder is read-only."),
             UnsavedGroupMessage(saved.error).c_str());
    QCOMPARE(ReadFile(group), QByteArray("[Group]\nuAuthority=2\n"));
    // The On Use choice went on to the settings file all the same.
    QVERIFY(FlushSettings());
    // The file never had this key, so reading "0" instead of "<missing>" proves that the save
    // wrote it.
    QCOMPARE(Get("Games", "nOnUse", settingsPath_), std::string("0"));
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// at the end of this same file.
QORN_TEST_MAIN(SettingsTest)

#include "settings_test.moc"
