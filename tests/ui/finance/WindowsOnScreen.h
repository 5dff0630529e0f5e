#pragma once
// The windows the facade opened on its own: finding one, and deleting them all after a test
// (their dialogs go with them); approving a document window's document and taking it back.

#include "ui/documents/TDocumentFrm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QToolButton>
#include <QWidget>

template <class W> W* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frm = dynamic_cast<W*>(w); frm && frm->isVisible()) return frm;
    return nullptr;
}

inline void DeleteTopLevelWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget()) w->deleteLater();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Approves the saved document and takes the approval back: while approved the window is read
// only, its title says so and its approve button offers "反审".
inline void ApproveAndTakeBack(TDocumentFrm& frm, const QString& title) {
    frm.CheckClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Approved);
    EXPECT_EQ(frm.windowTitle(), title + QStringLiteral(" - 审核"));
    EXPECT_FALSE(frm.pnlHeader1->isEnabled());
    EXPECT_EQ(frm.btnCheck1->defaultAction(), frm.UnChkAction1);
    frm.UnChkClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Browse);
}
