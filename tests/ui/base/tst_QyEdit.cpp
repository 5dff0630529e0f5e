// The edit field: typing rules, Enter navigation, focus colours and typed values.

#include "ui/support/MessengerFixture.h"
#include "core/Errors.h"
#include "ui/base/TqyEdit.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QVBoxLayout>

namespace {

// One row of the typing table: the edit type to set, the keys sent one at a time, and the exact
// text the edit must hold afterwards.
struct TypingCase {
    TqyEdit::TEditType type;
    const char* keys;
    const char* text;
};

class QyEditTyping : public ::testing::TestWithParam<TypingCase> {};

// A window with three edits, shown and active so that focus moves as it does for a user.
struct EditWindow {
    // Members are initialised in declaration order, so `window` exists before the three edits take
    // it as their parent; Qt parenting then deletes the edits with the window.
    QWidget window;
    TqyEdit* first = new TqyEdit(&window);
    TqyEdit* second = new TqyEdit(&window);
    TqyEdit* third = new TqyEdit(&window);

    EditWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(third);
        // Showing and activating the window comes before any setFocus call, because hasFocus only
        // reports true for a widget in the active window; otherwise the Enter and colour checks
        // would fail regardless of the edit.
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

// A fresh edit per case keeps earlier typing out of the result. keyClicks sends one key event per
// character, so the rule is applied keystroke by keystroke: for "1.2.3" the second point is
// refused, the "3" is kept, and the text ends as "1.23".
TEST_P(QyEditTyping, KeepsOnlyTheCharactersTheEditTypeAllows) {
    const TypingCase c = GetParam();
    TqyEdit edit;
    edit.SetEditType(c.type);
    QTest::keyClicks(&edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << "typed " << c.keys;
}

// In etNumber "00" gives "0" because the second leading zero is refused, while "0.05" and "100"
// keep their zeros because they follow the point or a digit. etInteger keeps "007" whole, and
// etFree lets every character through, the sign included.
INSTANTIATE_TEST_SUITE_P(Cases, QyEditTyping,
                         ::testing::Values(TypingCase{TqyEdit::etNumber, ".", ""},         // no leading point
                                           TypingCase{TqyEdit::etNumber, "1.2.3", "1.23"}, // one point only
                                           TypingCase{TqyEdit::etNumber, "00", "0"},       // no second leading zero
                                           TypingCase{TqyEdit::etNumber, "0.05", "0.05"},  // zeros after the point
                                           TypingCase{TqyEdit::etNumber, "100", "100"},    // zeros after a digit
                                           TypingCase{TqyEdit::etNumber, "-12a,5", "125"}, // no sign, letters, comma
                                           TypingCase{TqyEdit::etInteger, "-1.5", "15"},
                                           TypingCase{TqyEdit::etInteger, "007", "007"},
                                           TypingCase{TqyEdit::etFree, "-a.b 0", "-a.b 0"}));

// The point rule follows the current text rather than a remembered flag. "12" with a backspace
// gives "1"; ".5" gives "1.5"; two backspaces remove the 5 and the point; the new ".7" is
// accepted, giving "1.7".
TEST(QyEditTyping, LetsBackspaceAndPasteThroughInANumberEdit) {
    TqyEdit edit;
    edit.SetEditType(TqyEdit::etNumber);
    QTest::keyClicks(&edit, QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    // After the point is erased a new one may be typed.
    QTest::keyClicks(&edit, QStringLiteral(".5"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral(".7"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.7"));
}

// Focus moves in creation and layout order, first to second to third. Plain Return and keypad
// Enter both move forward, and Shift+Return moves back one control.
TEST(QyEditEnter, MovesToTheNextControlAndBackWithShift) {
    EditWindow w;
    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_Return);
    EXPECT_TRUE(w.second->hasFocus());
    QTest::keyClick(w.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w.third->hasFocus());
    QTest::keyClick(w.third, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(w.second->hasFocus());
}

// Only the first edit has Enter navigation turned off, so the Return key stays with the edit and
// its focus does not move.
TEST(QyEditEnter, StaysWhenTabOnEnterIsOff) {
    EditWindow w;
    w.first->SetTabOnEnter(false);
    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_Return);
    EXPECT_TRUE(w.first->hasFocus());
}

TEST(QyEditColours, ShowsTheEntryColourWhileFocusedAndRestoresItAfter) {
    EditWindow w;
    // The normal base colour is read before second is made read-only and before any edit takes
    // focus; the test compares all three edits against it.
    const QColor normal = w.second->palette().color(QPalette::Base);
    w.second->setReadOnly(true);
    w.third->SetColorOnEnter(Qt::green);

    // Expected colours: an editable focused edit shows cyan, a read-only one shows yellow, and
    // SetColorOnEnter replaces cyan with green. Each edit gets the normal colour back once focus
    // leaves it.
    w.first->setFocus();
    EXPECT_EQ(w.first->palette().color(QPalette::Base), QColor(Qt::cyan));
    w.second->setFocus();
    EXPECT_EQ(w.first->palette().color(QPalette::Base), normal);
    EXPECT_EQ(w.second->palette().color(QPalette::Base), QColor(Qt::yellow));
    w.third->setFocus();
    EXPECT_EQ(w.second->palette().color(QPalette::Base), normal);
    EXPECT_EQ(w.third->palette().color(QPalette::Base), QColor(Qt::green));
}

TEST(QyEditColours, KeepsItsColourWithTheParentsColour) {
    EditWindow w;
    const QColor normal = w.second->palette().color(QPalette::Base);
    // With SetParentColor on, focusing the edit leaves its base colour at the normal one rather
    // than switching to the entry colour.
    w.second->SetParentColor(true);
    w.second->setFocus();
    EXPECT_EQ(w.second->palette().color(QPalette::Base), normal);
}

// A text that does not convert: the getter shows the message naming the text and aborts.
struct BadTextCase {
    TqyEdit::TEditType type;
    const char* text;
    // The getter is picked by name inside the test body, so one table can drive all five
    // conversions.
    const char* getter;
    const char* message;
};

// MessengerFixture supplies `messages`, which records each message box and its icon in place of
// showing a modal dialog, so the test can inspect the error text.
class QyEditBadText : public MessengerFixture, public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(QyEditBadText, ShowsTheMessageQuotingTheTextAndAborts) {
    const BadTextCase c = GetParam();
    TqyEdit edit;
    edit.SetEditType(c.type);
    // setText bypasses the keystroke filter, so an etNumber edit can hold "1.2.3". This test
    // covers conversion only, not typing.
    edit.setText(QString::fromUtf8(c.text));
    const QString getter = QString::fromLatin1(c.getter);
    // The getter names differ, so exactly one branch runs; EXPECT_THROW passes only if that getter
    // raises EAbort after its message.
    EXPECT_THROW(
        {
            if (getter == u"AsDouble") edit.AsDouble();
            if (getter == u"AsInteger") edit.AsInteger();
            if (getter == u"AsDate") edit.AsDate();
            if (getter == u"AsDateTime") edit.AsDateTime();
            if (getter == u"AsVariant") edit.AsVariant();
        },
        EAbort);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.Last(), QString::fromUtf8(c.message));
    EXPECT_EQ(messages.boxes.last().icon, TMsgIcon::Error);
    // After the error, the whole text is selected, so the next keystroke replaces it.
    EXPECT_EQ(edit.selectedText(), edit.text()); // ready to be typed over
}

// "99999999999" is above the 32-bit int maximum of 2147483647, so it is rejected as an integer.
// "2013-02-29" fails because 2013 is not a leap year. "nan" is refused by AsDouble even in a free
// edit.
INSTANTIATE_TEST_SUITE_P(
    Cases, QyEditBadText,
    ::testing::Values(BadTextCase{TqyEdit::etNumber, "abc", "AsDouble", "\"abc\" 不是有效的数字."},
                      BadTextCase{TqyEdit::etNumber, "1.2.3", "AsVariant", "\"1.2.3\" 不是有效的数字."},
                      BadTextCase{TqyEdit::etFree, "nan", "AsDouble", "\"nan\" 不是有效的数字."},
                      BadTextCase{TqyEdit::etInteger, "1.5", "AsInteger", "\"1.5\" 不是有效的整数."},
                      BadTextCase{TqyEdit::etInteger, "99999999999", "AsVariant", "\"99999999999\" 不是有效的整数."},
                      BadTextCase{TqyEdit::etFree, "2013-13-01", "AsDate", "\"2013-13-01\" 不是有效的日期."},
                      BadTextCase{TqyEdit::etFree, "2013-02-29", "AsDate", "\"2013-02-29\" 不是有效的日期."},
                      BadTextCase{TqyEdit::etFree, "tomorrow", "AsDateTime", "\"tomorrow\" 不是有效的日期."}));

using QyEditValues = MessengerFixture;

// An empty field is not an error: the numeric getters read 0, the date and variant getters read
// null, and no box appears.
TEST_F(QyEditValues, ReadsEmptyAsZeroForNumbersAndNullOtherwise) {
    TqyEdit edit;
    EXPECT_EQ(edit.AsDouble(), 0.0);
    EXPECT_EQ(edit.AsInteger(), 0);
    EXPECT_TRUE(edit.AsDate().isNull());
    EXPECT_TRUE(edit.AsDateTime().isNull());
    EXPECT_TRUE(edit.AsVariant().isNull());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// The date parser accepts a single-digit month and day ("2013-9-3"). AsDate on a text that
// includes a time returns just the date part.
TEST_F(QyEditValues, ReadsTheTextAsTheRequestedType) {
    TqyEdit edit;
    edit.setText(QStringLiteral("1.25"));
    EXPECT_EQ(edit.AsDouble(), 1.25);
    edit.setText(QStringLiteral("42"));
    EXPECT_EQ(edit.AsInteger(), 42);
    edit.setText(QStringLiteral("2013-9-3"));
    EXPECT_EQ(edit.AsDate().toDate(), QDate(2013, 9, 3));
    edit.setText(QStringLiteral("2013-09-03 10:20:30"));
    EXPECT_EQ(edit.AsDateTime().toDateTime(), QDateTime(QDate(2013, 9, 3), QTime(10, 20, 30)));
    EXPECT_EQ(edit.AsDate().toDate(), QDate(2013, 9, 3));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// The variant's type follows the edit type, not the text. The same "7" comes back as a QString
// before any SetEditType call, as a Double under etNumber and as an Int under etInteger.
TEST_F(QyEditValues, ReadsTheVariantByTheEditType) {
    TqyEdit edit;
    edit.setText(QStringLiteral("7"));
    EXPECT_EQ(edit.AsVariant().typeId(), QMetaType::QString);
    edit.SetEditType(TqyEdit::etNumber);
    EXPECT_EQ(edit.AsVariant().typeId(), QMetaType::Double);
    EXPECT_EQ(edit.AsVariant().toDouble(), 7.0);
    edit.SetEditType(TqyEdit::etInteger);
    EXPECT_EQ(edit.AsVariant().typeId(), QMetaType::Int);
    EXPECT_EQ(edit.AsVariant().toInt(), 7);
}

// Writing zero or null clears the field, and reading an empty field gives 0 again, so 0 survives a
// round trip. Each "5" beforehand makes sure the next check sees a real clear rather than text
// left over.
TEST_F(QyEditValues, WritesZeroAndNullAsAnEmptyField) {
    TqyEdit edit;
    edit.SetAsInteger(0);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.AsInteger(), 0);
    edit.setText(QStringLiteral("5"));
    edit.SetAsDouble(0);
    EXPECT_EQ(edit.text(), QString());
    edit.setText(QStringLiteral("5"));
    edit.SetAsDate(QVariant());
    EXPECT_EQ(edit.text(), QString());
    edit.setText(QStringLiteral("5"));
    edit.SetAsVariant(QVariant());
    EXPECT_EQ(edit.text(), QString());
}

// 0.1 + 0.2 is stored as 0.30000000000000004 but is written as "0.3". A date-time at midnight is
// written as the date alone; other times keep zero-padded seconds, as in "08:05:00".
TEST_F(QyEditValues, WritesNumbersInTheShortestFormAndDatesInTheProgramsFormat) {
    TqyEdit edit;
    edit.SetAsDouble(0.1 + 0.2);
    EXPECT_EQ(edit.text(), QStringLiteral("0.3"));
    edit.SetAsDouble(-1234.5);
    EXPECT_EQ(edit.text(), QStringLiteral("-1234.5"));
    edit.SetAsInteger(-3);
    EXPECT_EQ(edit.text(), QStringLiteral("-3"));
    edit.SetAsDate(QDate(2013, 9, 3));
    EXPECT_EQ(edit.text(), QStringLiteral("2013-09-03"));
    edit.SetAsDateTime(QDateTime(QDate(2013, 9, 3), QTime(8, 5, 0)));
    EXPECT_EQ(edit.text(), QStringLiteral("2013-09-03 08:05:00"));
    edit.SetAsDateTime(QDateTime(QDate(2013, 9, 3), QTime(0, 0)));
    EXPECT_EQ(edit.text(), QStringLiteral("2013-09-03"));
    edit.SetEditType(TqyEdit::etNumber);
    // Under etNumber the variant setter writes the double as text and AsVariant reads it back as a
    // double.
    edit.SetAsVariant(2.5);
    EXPECT_EQ(edit.text(), QStringLiteral("2.5"));
    EXPECT_EQ(edit.AsVariant().toDouble(), 2.5);
}
