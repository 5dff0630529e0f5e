/*
 * Tests two startup widgets. The first test checks that the message box messenger shows Chinese
 * captions for each button set and returns the result of the button pressed. The second checks
 * that the splash form shows a picture only when splash.jpg is in its directory, and that an empty
 * hint extends the previous one. Each box is modal and would block the test, so AnswerNextBox
 * registers its answer through WhenModalShows before MessageBox is called.
 */
#include "ui/base/TMessageBoxMessenger.h"
#include "ui/shell/TSplashFrm.h"
#include "ui/support/ModalPoll.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the next message box by pressing the button with the caption (or Escape when
// empty), after recording the captions of all its buttons.
void AnswerNextBox(const QString& caption, QStringList& captions, QString& text) {
    // The callback runs once the box is shown, so `captions` and `text` are captured by reference
    // and must still be alive then. Here they are loop locals that outlive the MessageBox call.
    WhenModalShows<QMessageBox>([=, &captions, &text](QMessageBox* box) {
        text = box->text();
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        if (caption.isEmpty()) {
            // Escape takes the box's escape button: the cases expect No for YesNo and Cancel for
            // YesNoCancel.
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) b->click();
    });
}

} // namespace

TEST(MessageBoxMessenger, ShowsChineseButtonsAndReturnsThePressedOne) {
    struct Case {
        TMsgButtons buttons;
        QString press;
        QStringList captions;
        TMsgResult result;
    };
    const QList<Case> cases = {
        {TMsgButtons::Ok, "确定", {"确定"}, TMsgResult::Ok},
        {TMsgButtons::OkCancel, "取消", {"确定", "取消"}, TMsgResult::Cancel},
        {TMsgButtons::YesNo, "是", {"是", "否"}, TMsgResult::Yes},
        {TMsgButtons::YesNo, "", {"是", "否"}, TMsgResult::No},
        {TMsgButtons::YesNoCancel, "否", {"是", "否", "取消"}, TMsgResult::No},
        {TMsgButtons::YesNoCancel, "", {"是", "否", "取消"}, TMsgResult::Cancel},
    };
    TMessageBoxMessenger messenger;
    for (const Case& c : cases) {
        QStringList captions;
        QString text;
        AnswerNextBox(c.press, captions, text);
        // The text passed has a leading "\r\n" and trailing tabs, but the box is expected to show
        // it without them.
        EXPECT_EQ(messenger.MessageBox("\r\n您确定吗?\t\t", {}, TMsgIcon::Question, c.buttons), c.result)
            << c.press.toStdString();
        // Both lists are sorted so that only the set of captions is compared, not the order the
        // box lays its buttons out in.
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected);
        EXPECT_EQ(text, "您确定吗?");
    }
}

TEST(SplashFrm, ShowsThePictureWhenPresentAndExtendsAnEmptyHint) {
    QTemporaryDir dir;
    {
        // This splash is scoped so that it is destroyed before splash.jpg is written. With the
        // directory still empty it has no picture and shows the default hint.
        TSplashFrm splash(dir.path());
        EXPECT_FALSE(splash.HasPicture());
        EXPECT_EQ(splash.Hint(), "正在创建数据连接...");
    }
    QImage picture(300, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(dir.filePath("splash.jpg"), "JPG"));
    TSplashFrm splash(dir.path());
    EXPECT_TRUE(splash.HasPicture());
    splash.show();
    splash.SetHint("正在连接数据库,请稍候...");
    // An empty hint appends one dot to the last hint, so the "..." ending becomes "....".
    splash.SetHint({});
    EXPECT_EQ(splash.Hint(), "正在连接数据库,请稍候....");
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}
