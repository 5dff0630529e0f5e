/*
 * Stands in for the message box interface. Every call is appended to boxes. The answer is the next
 * queued entry of answers; when none is queued, it is Ok for the Ok and OkCancel button sets and
 * Yes for any other set.
 */
#pragma once
// A messenger for tests: records every box and answers from a queue (default: OK / Yes).

#include "QtPrinters.h"
#include "core/Messages.h"

#include <QList>
#include <QStringList>

class RecordingMessenger : public IMessenger {
public:
    struct Box {
        QString text, caption;
        TMsgIcon icon;
        TMsgButtons buttons;
    };
    QList<Box> boxes;
    QList<TMsgResult> answers;

    TMsgResult MessageBox(const QString& text, const QString& caption, TMsgIcon icon, TMsgButtons buttons) override {
        boxes.append({text, caption, icon, buttons});
        if (!answers.isEmpty()) return answers.takeFirst();
        return buttons == TMsgButtons::Ok || buttons == TMsgButtons::OkCancel ? TMsgResult::Ok : TMsgResult::Yes;
    }
    QStringList Texts() const {
        QStringList out;
        for (const Box& b : boxes) out << b.text;
        return out;
    }
    // Empty when no box has been shown.
    QString Last() const { return boxes.isEmpty() ? QString() : boxes.last().text; }
};
