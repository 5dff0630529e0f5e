#pragma once
// The stock report windows as the main window's menu entries and desktop icons name them, each
// opening after its right.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

QList<QPair<QString, std::function<void(QWidget* owner)>>> StockReportOperations();
