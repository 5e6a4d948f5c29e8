/*
 * Checks a recording against a table in two passes: it narrows the recording to the watched window
 * and messages, then pairs what remains with the expected rows by position. Rows are turned into
 * text only after a mismatch, when the Describe overloads format both sides with the same name
 * helpers. No state is carried from one call to the next.
 */
#include "tests/support/message_sequence.h"

#include <QDebug>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace qorn_test {

using namespace platform;

namespace {

QString MessageName(UINT message) {
    struct Name {
        UINT message;
        const char* text;
    };
    static constexpr Name kNames[] = {
        {WM_CREATE, "WM_CREATE"},         {WM_DESTROY, "WM_DESTROY"},         {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},   {WM_CLOSE, "WM_CLOSE"},             {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_COMMAND, "WM_COMMAND"},       {WM_INITMENU, "WM_INITMENU"},       {WM_VSCROLL, "WM_VSCROLL"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},   {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_KEYDOWN, "WM_KEYDOWN"},   {WM_CHAR, "WM_CHAR"},
        {WM_USER, "WM_USER"},
    };
    for (const Name& n : kNames)
        if (n.message == message)
            return QString::fromLatin1(n.text);
    // A number missing from the table is shown as hex padded to four digits, so 0x113 becomes
    // "0x0113".
    return QStringLiteral("0x%1").arg(message, 4, 16, QLatin1Char('0'));
}

// The leading space belongs to the text, so callers append it directly and a kind of 0 adds
// nothing.
QString KindName(unsigned kind) { return kind == kSent ? QStringLiteral(" sent") : kind == kPosted ? QStringLiteral(" posted") : QString(); }

QString Describe(const RecordedMessage& m) {
    return QStringLiteral("window %1 %2 wParam 0x%3 lParam 0x%4%5")
        .arg(m.hwnd.value)
        .arg(MessageName(m.message))
        .arg(static_cast<qulonglong>(m.wParam), 0, 16)
        .arg(static_cast<qulonglong>(m.lParam), 0, 16)
        .arg(KindName(m.kind));
}

QString Describe(const ExpectedMessage& e) {
    QString text = e.hwnd ? QStringLiteral("window %1 ").arg(e.hwnd.value) : QStringLiteral("any window ");
    text += MessageName(e.message);
    // This tests whether the optional holds a value, so an expected 0 prints as "wParam 0x0", not
    // as "any wParam".
    text += e.wParam ? QStringLiteral(" wParam 0x%1").arg(static_cast<qulonglong>(*e.wParam), 0, 16) : QStringLiteral(" any wParam");
    text += e.lParam ? QStringLiteral(" lParam 0x%1").arg(static_cast<qulonglong>(*e.lParam), 0, 16) : QStringLiteral(" any lParam");
    return text + KindName(e.kind);
}

bool Matches(const RecordedMessage& m, const ExpectedMessage& e) {
    // A zero hwnd or kind is a wildcard, while an optional holding 0 demands exactly 0. The
    // message number has no wildcard.
    return (!e.hwnd || m.hwnd == e.hwnd) && m.message == e.message && (!e.wParam || m.wParam == *e.wParam) &&
           (!e.lParam || m.lParam == *e.lParam) && (!e.kind || m.kind == e.kind);
}

}  // namespace

bool ExpectSequence(const std::vector<RecordedMessage>& seen, const Watched& watched,
                    const std::vector<ExpectedMessage>& expected) {
    std::vector<RecordedMessage> relevant;
    for (const RecordedMessage& m : seen)
        if ((!watched.hwnd || m.hwnd == watched.hwnd) &&
            (watched.messages.empty() ||
             std::find(watched.messages.begin(), watched.messages.end(), m.message) != watched.messages.end()))
            relevant.push_back(m);
    // Comparing sizes first keeps expected[i] in range. Two empty lists match, so an empty table
    // asserts that no watched message was recorded.
    bool same = relevant.size() == expected.size();
    for (size_t i = 0; same && i < relevant.size(); ++i)
        same = Matches(relevant[i], expected[i]);
    if (same)
        return true;
    QStringList lines{QStringLiteral("The message sequence differs. Expected:")};
    for (const ExpectedMessage& e : expected)
        lines << QStringLiteral("  ") + Describe(e);
    lines << QStringLiteral("Seen:");
    for (const RecordedMessage& m : relevant)
        lines << QStringLiteral("  ") + Describe(m);
    // Without noquote() the string would be quoted and its line breaks escaped, putting the report
    // on one line.
    qWarning().noquote() << lines.join(QLatin1Char('\n'));
    return false;
}

}  // namespace qorn_test
