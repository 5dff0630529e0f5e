#pragma once
// Small shared helpers: the server clock and the open-data-set check.

#include <QDateTime>

class TDataSet;

class TDB {
public:
    TDB() = delete;
    // The database server's current date and time (documents' bill and approval times).
    static QDateTime ServerNow();
};

class TFactory {
public:
    TFactory() = delete;
    // False, after the box "请先打开数据集再操作.", when the data set is missing or closed.
    static bool CheckActive(const TDataSet* dataSet);
};
