#pragma once
// What one kind of document states about itself: its tables, code prefix, rights and the
// statements that differ from kind to kind. The shared steps (TDocumentSteps) build the rest
// from the table names.

#include <QString>
#include <QStringList>

struct TDocumentKind {
    QString HeaderTable; // "buy"
    QString LineTable;   // "buydl"; empty for a document without lines
    QString SizeTable;   // "buydlsizes"; empty for lines without size lines
    QString CodePrefix;  // "CG"
    int CreateRight = 0; // asked for before a new document is saved
    int CheckRight = 0;  // approve and unapprove

    // Reading: the header by :Id, its lines by :MastId in dlId order.
    QString LoadHeaderSql;
    QString LoadLinesSql;

    // Writing. The header statements take :Code, :BillTime and :Id besides the kind's own values
    // (the update not the first two when UpdateKeepsCodeAndTime); the insert also :Billman. The update must be guarded by "Id=:Id and Billman=:Billman and
    // CheckTime is null". The line statements take :MastId and :dlId besides the line's values.
    QString InsertHeaderSql;
    QString UpdateHeaderSql;
    QString InsertLineSql;
    QString UpdateLineSql;

    // The header update leaves Code and BillTime as the first save wrote them (its statement
    // then takes neither).
    bool UpdateKeepsCodeAndTime = false;
    // The first save stamps the preparation time from the database server's clock rather than
    // the workstation's (which may be set wrong).
    bool BillTimeFromServer = false;
    // Integer columns the size lines have besides Qty ("BookQty", "ReguQty").
    QStringList SizeExtraColumns;

    // A goods document: what its lines do to stock, one row per line and warehouse, with
    // HouseId, WareId and BizDate first and then whatever else changes costs; "%1" stands for
    // the document's Id. Such a document clears the later sale costs of what it touches on
    // every change, and a carry-forward closes it (see TStockTouch). Empty: moves no stock.
    QString StockLinesSql;
};
