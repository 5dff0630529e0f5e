// The date-time picker, combo box, memo, label, picture button, pop-up menu and progress routine.

#include "ui/base/Progress.h"
#include "ui/base/TqyComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyImgBtn.h"
#include "ui/base/TqyLabel.h"
#include "ui/base/TqyMemo.h"
#include "ui/grid/TqyPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The Base role is the background of text-entry widgets, the colour the focus tests compare.
QColor BaseOf(const QWidget* w) { return w->palette().color(QPalette::Base); }

// Sends a synthetic enter event straight to the widget, so hover handling runs without moving the
// real mouse. All three positions are (1,1).
void Enter(QWidget* w) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &event);
}

// A leave event carries no position, so a plain QEvent is enough.
void Leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

// A shown, active window holding the controls under test and a plain edit to move to.
struct ControlWindow {
    // The layout and `other` both take the window as parent, so the window owns and deletes them.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* other = new QLineEdit(&window);

    template <class T>
    T* Add(T* control) {
        layout->insertWidget(layout->count() - 1, control);
        return control;
    }
    // Call after every Add. `other` is appended last, then the window is shown and activated,
    // since keyboard tests need the window active.
    void Show() {
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // Waits for the window system to confirm activation, so focus checks do not run too early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

// Checked() is false from the start. AsDate, AsDateTime and AsTime read null only once the check
// box is shown.
TEST(QyDateTimePicker, StartsUncheckedOnTodayAndReadsNullWhileTheBoxIsUnticked) {
    TqyDateTimePicker picker;
    EXPECT_EQ(picker.date(), QDate::currentDate());
    EXPECT_FALSE(picker.Checked());
    // Without a check box the value is always there.
    EXPECT_EQ(picker.AsDate().toDate(), QDate::currentDate());
    picker.SetShowCheckbox(true);
    EXPECT_TRUE(picker.AsDate().isNull());
    EXPECT_TRUE(picker.AsDateTime().isNull());
    EXPECT_TRUE(picker.AsTime().isNull());
}

// A date written through SetAsDate ticks the box. Writing a null QVariant unticks it and returns
// the shown date to today. A null time only nulls AsTime and keeps 2014-01-02 on show.
TEST(QyDateTimePicker, WritingADateTicksTheBoxAndNullUnticksItOnToday) {
    TqyDateTimePicker picker;
    picker.SetShowCheckbox(true);
    picker.SetAsDate(QDate(2013, 9, 3));
    EXPECT_TRUE(picker.Checked());
    EXPECT_EQ(picker.AsDate().toDate(), QDate(2013, 9, 3));

    picker.SetAsDate(QVariant());
    EXPECT_FALSE(picker.Checked());
    EXPECT_EQ(picker.date(), QDate::currentDate());
    EXPECT_TRUE(picker.AsDate().isNull());

    picker.SetAsDateTime(QDateTime(QDate(2014, 1, 2), QTime(3, 4, 5)));
    picker.SetAsTime(QVariant());
    EXPECT_TRUE(picker.AsTime().isNull());
    EXPECT_EQ(picker.date(), QDate(2014, 1, 2)); // the shown date stays
}

// With no check box, SetAsTime(null) replaces 01:02:03 with the current time. `before` minus one
// second gives leeway for the clock between the reads.
TEST(QyDateTimePicker, NullTimeWithoutACheckBoxMeansNow) {
    TqyDateTimePicker picker;
    picker.SetAsTime(QTime(1, 2, 3));
    const QTime before = QTime::currentTime();
    picker.SetAsTime(QVariant());
    EXPECT_FALSE(picker.AsTime().isNull());
    EXPECT_GE(picker.AsTime().toTime(), before.addSecs(-1));
}

// PresetNull unticks the box. A single date change must tick it and emit CheckedChanged exactly
// once.
TEST(QyDateTimePicker, ChangingTheDateTicksTheBox) {
    TqyDateTimePicker picker;
    picker.SetShowCheckbox(true);
    picker.PresetNull();
    QSignalSpy ticked(&picker, &TqyDateTimePicker::CheckedChanged);
    picker.setDate(picker.date().addDays(-1)); // as the calendar or the arrow keys do
    EXPECT_TRUE(picker.Checked());
    EXPECT_EQ(ticked.count(), 1);
}

// The presets land on day 1 and on daysInMonth of the current month, for example 30 in a 30-day
// month. PresetNull reads null but leaves today on show, not the last preset.
TEST(QyDateTimePicker, PresetsTheFirstAndLastDayOfTheMonth) {
    TqyDateTimePicker picker;
    picker.SetShowCheckbox(true);
    const QDate today = QDate::currentDate();
    picker.PresetFirstDayOfMonth();
    EXPECT_EQ(picker.AsDate().toDate(), QDate(today.year(), today.month(), 1));
    picker.PresetLastDayOfMonth();
    EXPECT_EQ(picker.AsDate().toDate(), QDate(today.year(), today.month(), today.daysInMonth()));
    picker.PresetNull();
    EXPECT_TRUE(picker.AsDate().isNull());
    EXPECT_EQ(picker.date(), today);
}

// Tab and Shift+Tab must move between widgets, not between the picker's parts; Right, Ctrl+Right
// and Ctrl+Left move between the parts. Starting from 2026-03-10, Up in the month part gives
// 2026-04-10.
TEST(QyDateTimePicker, TabAndShiftTabLeaveThePickerWhileArrowsAndTypingWorkOnItsParts) {
    ControlWindow w;
    auto* first = w.Add(new QLineEdit);
    auto* picker = w.Add(new TqyDateTimePicker);
    picker->SetAsDate(QDate(2026, 3, 10));
    w.Show();
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(picker->hasFocus());
    // Entering by Tab puts the caret on the year, the first part shown.
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::YearSection);
    // Right moves a character at a time into the month; Ctrl+Right a part at a time.
    for (int i = 0; i < 6 && picker->currentSection() == QDateTimeEdit::YearSection; ++i)
        QTest::keyClick(picker, Qt::Key_Right);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::MonthSection);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(2026, 4, 10));
    QTest::keyClick(picker, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::DaySection);
    EXPECT_TRUE(picker->hasFocus());
    QTest::keyClick(picker, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::MonthSection);
    // From the first part as from the middle one, Tab goes on and Shift+Tab back.
    QTest::keyClick(picker, Qt::Key_Tab);
    // Tab from the month part, a middle one, still leaves the picker for `other`.
    EXPECT_TRUE(w.other->hasFocus());
    QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(picker->hasFocus());
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::YearSection) << "the caret starts on the first part";
    QTest::keyClick(picker, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(first->hasFocus());
    // Typing still fills the parts.
    picker->setFocus(Qt::TabFocusReason);
    // Everything is selected first, so the eight digits fill the year, month and day in turn:
    // 2025, 12 and 31.
    picker->selectAll();
    QTest::keyClicks(picker, QStringLiteral("20251231"));
    EXPECT_EQ(picker->date(), QDate(2025, 12, 31));
    EXPECT_EQ(picker->AsDate().toDate(), QDate(2025, 12, 31));
}

// Picker, combo and memo turn cyan while focused and white once focus moves to `other`. A focused
// read-only memo is yellow instead.
TEST(QyFocusColours, PickerComboAndMemoAreAquaWhileFocusedAndWhiteAfter) {
    ControlWindow w;
    auto* picker = w.Add(new TqyDateTimePicker);
    auto* combo = w.Add(new TqyComboBox);
    auto* memo = w.Add(new TqyMemo);
    auto* readOnlyMemo = w.Add(new TqyMemo);
    readOnlyMemo->setReadOnly(true);
    w.Show();
    // The casts give the initializer list the single element type QWidget*.
    for (QWidget* control : {static_cast<QWidget*>(picker), static_cast<QWidget*>(combo), static_cast<QWidget*>(memo)}) {
        control->setFocus();
        EXPECT_EQ(BaseOf(control), QColor(Qt::cyan)) << control->metaObject()->className();
        w.other->setFocus();
        EXPECT_EQ(BaseOf(control), QColor(Qt::white)) << control->metaObject()->className();
    }
    readOnlyMemo->setFocus();
    EXPECT_EQ(BaseOf(readOnlyMemo), QColor(Qt::yellow));
}

// On a non-editable combo, Delete clears the choice to index -1 and emits currentIndexChanged
// exactly once, carrying -1.
TEST(QyComboBox, DeleteClearsTheChoiceOfADropDownListAndReportsIt) {
    TqyComboBox combo;
    combo.addItems({QStringLiteral("现金"), QStringLiteral("银行")});
    combo.setCurrentIndex(1);
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(combo.currentIndex(), -1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), -1);
}

// On an editable combo, Delete acts in the line edit: with the cursor at 0, "abc" becomes "bc".
TEST(QyComboBox, DeleteEditsTheTextOfAnEditableBox) {
    TqyComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("abc")});
    combo.lineEdit()->setCursorPosition(0);
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(combo.currentText(), QStringLiteral("bc"));
}

// completer() is null, so no completion is offered between "深圳" and "深圳南山". Return moves focus on
// to `other`, and Shift+Return moves it back to `first`.
TEST(QyComboBox, EnterMovesOnWithoutCompletingAndShiftEnterMovesBack) {
    ControlWindow w;
    auto* first = w.Add(new QLineEdit);
    auto* combo = w.Add(new TqyComboBox);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("深圳"), QStringLiteral("深圳南山")});
    w.Show();
    combo->setFocus();
    EXPECT_EQ(combo->completer(), nullptr);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(w.other->hasFocus());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(first->hasFocus());
}

// With the link look on, the label is blue. The mouse entering makes it red and underlined, and
// leaving restores blue with no underline.
TEST(QyLabel, LooksLikeALinkUnderTheMouse) {
    TqyLabel label(QStringLiteral("查看"));
    label.SetLinkLook(true);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    Enter(&label);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(label.font().underline());
    Leave(&label);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(label.font().underline());
}

// 1234.5 is shown as is, and a null QVariant empties the text.
TEST(QyLabel, ShowsANumberAndNothingForNull) {
    TqyLabel label;
    label.SetNumber(1234.5);
    EXPECT_EQ(label.text(), QStringLiteral("1234.5"));
    label.SetNumber(QVariant());
    EXPECT_EQ(label.text(), QString());
}

// Plain 8×8 pixmaps of two colours make the shown picture easy to compare as images. The signals
// fire on every enter and leave even with highlighting off, so `entered` counts 2 while the
// picture stays normal.
TEST(QyImgBtn, ShowsTheHighlightedPictureUnderTheMouseOnlyWithHighlighting) {
    QPixmap normal(8, 8), bright(8, 8);
    normal.fill(Qt::gray);
    bright.fill(Qt::yellow);
    TqyImgBtn button;
    button.SetPictures(normal, bright);
    QSignalSpy entered(&button, &TqyImgBtn::MouseEntered);
    QSignalSpy left(&button, &TqyImgBtn::MouseLeft);

    Enter(&button);
    EXPECT_EQ(button.pixmap().toImage(), bright.toImage());
    Leave(&button);
    EXPECT_EQ(button.pixmap().toImage(), normal.toImage());
    button.SetHighlight(false);
    Enter(&button);
    EXPECT_EQ(button.pixmap().toImage(), normal.toImage());
    EXPECT_EQ(entered.count(), 2);
    EXPECT_EQ(left.count(), 1);
}

// Positions index the action list as it is at each call. C at -1 goes to the end, B at 1 lands
// between A and C, a separator at 2 goes before C, and 99, past the end, appends. The result is A,
// B, -, C, -.
TEST(QyPopupMenu, InsertsItemsAtPositionsOfTheMenuOrASubMenu) {
    TqyPopupMenu menu;
    QAction a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C")), d(QStringLiteral("D"));
    menu.AddActionItem(&a);
    menu.AddActionItem(&c, -1);
    menu.AddActionItem(&b, 1);
    menu.AddSeparator(2);
    menu.AddSeparator(99); // past the end appends
    QStringList shown;
    for (QAction* item : menu.actions()) shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(shown, (QStringList{"A", "B", "-", "C", "-"}));

    // Passing a submenu as the last argument inserts into it instead. The separator is inserted at
    // 0 after D, so it ends up first.
    QMenu* sub = menu.addMenu(QStringLiteral("导出"));
    menu.AddActionItem(&d, 0, sub);
    menu.AddSeparator(0, sub);
    ASSERT_EQ(sub->actions().size(), 2);
    EXPECT_TRUE(sub->actions().at(0)->isSeparator());
    EXPECT_EQ(sub->actions().at(1), &d);
}

// Passing true puts a caption item first; without it the item goes last. Each handler runs on
// trigger: 1 from `last` plus 10 from `first` makes 11.
TEST(QyPopupMenu, CaptionItemsGoFirstOrLastAndRunTheirHandler) {
    TqyPopupMenu menu;
    menu.addAction(QStringLiteral("middle"));
    int clicks = 0;
    QAction* last = menu.AddCaptionItem(QStringLiteral("last"), [&] { ++clicks; });
    QAction* first = menu.AddCaptionItem(QStringLiteral("first"), [&] { clicks += 10; }, true);
    EXPECT_EQ(menu.actions().first(), first);
    EXPECT_EQ(menu.actions().last(), last);
    last->trigger();
    first->trigger();
    EXPECT_EQ(clicks, 11);
}

// The maximum follows count and the value follows position. When position reaches count, as in
// 10/10 and 0/0, the bar is hidden and its value goes back to 0. A later call with 5/2 shows it
// again.
TEST(ShowProgress, FollowsThePositionAndHidesTheBarAtTheEnd) {
    QWidget window;
    auto* bar = new QProgressBar(&window);
    // Shown so isVisible reflects the bar itself; a bar inside a hidden window is never visible.
    window.show();
    struct Step {
        int count, position, value;
        bool visible;
    };
    for (const Step s : {Step{10, 0, 0, true}, Step{10, 3, 3, true}, Step{10, 10, 0, false}, Step{5, 2, 2, true},
                         Step{0, 0, 0, false}}) {
        ShowProgress(bar, s.count, s.position);
        EXPECT_EQ(bar->maximum(), s.count) << s.count << "/" << s.position;
        EXPECT_EQ(bar->value(), s.value) << s.count << "/" << s.position;
        EXPECT_EQ(bar->isVisible(), s.visible) << s.count << "/" << s.position;
    }
}
