// Screenshots of a dialog built on TADlgFrm and of the edit field's states, saved where
// TRADEBOOK_SCREENSHOT_DIR points (docs/screenshots when refreshing them), else in a
// temporary folder. They show what a user sees; the tests only check they were drawn.

#include "ui/base/TADlgFrm.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/base/TqyMemo.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test writes its pictures under PathOf; failures show only as a null image or a failed save.
class Screenshots : public ::testing::Test {
protected:
    QString PathOf(const QString& name) {
        // Without TRADEBOOK_SCREENSHOT_DIR the pictures go to the fixture's QTemporaryDir. That
        // folder is removed with the fixture, so only the variable keeps them.
        const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
        // mkpath's result is ignored; a missing folder shows up as a failed save in the test.
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }
    // Pictures are taken from an active window so that the focus colours appear as a user sees
    // them.
    static void Activate(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QTemporaryDir temp;
};

} // namespace

TEST_F(Screenshots, DialogShowsItsButtonsAtTheBottomRight) {
    TADlgFrm dialog;
    dialog.setWindowTitle(QStringLiteral("调整单价"));
    // The rows go into the dialog's client area; addRow reparents each field into it, and the
    // dialog deletes them.
    auto* form = new QFormLayout(dialog.ClientArea());
    auto* name = new TqyEdit;
    name->setText(QStringLiteral("男式衬衫 蓝色"));
    name->setReadOnly(true);
    auto* price = new TqyEdit;
    price->SetEditType(TqyEdit::etNumber);
    price->setAlignment(Qt::AlignRight);
    price->SetAsDouble(128.5);
    auto* date = new TqyDateTimePicker;
    date->SetAsDate(QDate(2013, 9, 3));
    auto* note = new TqyMemo;
    note->setPlainText(QStringLiteral("自九月起执行新价格"));
    note->setFixedHeight(60);
    form->addRow(QStringLiteral("商品:"), name);
    form->addRow(QStringLiteral("单价:"), price);
    form->addRow(QStringLiteral("生效日期:"), date);
    form->addRow(QStringLiteral("备注:"), note);
    Activate(&dialog);
    // Focus is given after activation so the price edit is drawn in its entry colour.
    price->setFocus();
    const QImage shot = dialog.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(PathOf(QStringLiteral("TADlgFrm.png"))));
}

TEST_F(Screenshots, EditStatesShowTheirColours) {
    // `focused` decides whether the edit or the neighbouring label holds focus while the row is
    // grabbed.
    struct State {
        QString caption;
        std::function<void(TqyEdit*)> setup;
        bool focused;
    };
    const QList<State> states = {
        {QStringLiteral("普通"), [](TqyEdit* e) { e->setText(QStringLiteral("深圳南山店")); }, false},
        {QStringLiteral("输入中"), [](TqyEdit* e) { e->setText(QStringLiteral("深圳南山店")); }, true},
        {QStringLiteral("只读 (输入中)"),
         [](TqyEdit* e) {
             e->setText(QStringLiteral("DH201309-0001"));
             e->setReadOnly(true);
         },
         true},
        {QStringLiteral("数字, 右对齐"),
         [](TqyEdit* e) {
             e->SetEditType(TqyEdit::etNumber);
             e->setAlignment(Qt::AlignRight);
             e->SetAsDouble(1234.56);
         },
         false},
        {QStringLiteral("整数为 0 时为空"),
         [](TqyEdit* e) {
             e->SetEditType(TqyEdit::etInteger);
             e->SetAsInteger(0);
         },
         false},
    };
    QList<QImage> rows;
    for (const State& state : states) {
        // A new row widget is built for each state and destroyed at the end of the iteration,
        // after its image has been taken.
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* caption = new QLabel(state.caption);
        caption->setFixedWidth(120);
        auto* edit = new TqyEdit;
        edit->setFixedWidth(200);
        // A focusable empty label takes focus away from the edit, so the unfocused states show
        // their normal colour.
        auto* other = new QLabel;
        other->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(caption);
        layout->addWidget(edit);
        layout->addWidget(other);
        // Setup runs before activation and focus, so the type, text and read-only flag are in
        // place when the colours are drawn.
        state.setup(edit);
        Activate(&row);
        (state.focused ? static_cast<QWidget*>(edit) : other)->setFocus();
        rows << row.grab().toImage();
    }
    // The sheet is as wide as the widest row and as tall as all rows stacked.
    int width = 0, height = 0;
    for (const QImage& r : rows) {
        width = qMax(width, r.width());
        height += r.height();
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    // Filling with white keeps the area to the right of narrower rows from holding uninitialised
    // pixels.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const QImage& r : rows) {
        painter.drawImage(0, y, r);
        y += r.height();
    }
    // Painting is ended before the image is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(PathOf(QStringLiteral("TqyEdit-states.png"))));
}
