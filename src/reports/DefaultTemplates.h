#pragma once
// The print templates every new database starts with: a document form for each document's
// group and a table that prints any list for each list's group.

#include <QByteArray>
#include <QList>
#include <QString>

class TDatabase;
class TReportTemplate;

struct TDefaultTemplate {
    int GrpId;
    QString Title;
    QByteArray Xml;
};

QList<TDefaultTemplate> DefaultTemplates();

// A list of any data set d0 as a table, with the firm's name, the title and page numbers.
TReportTemplate ListTemplate(const QString& title);
// A document: header fields of d0 as a form, lines of d1 as a table.
TReportTemplate DocumentTemplate(const QString& title, bool withLines);

// Inserts DefaultTemplates() into an empty report table with Id 1, 2, ... (database creation).
void InsertDefaultTemplates(TDatabase& db);
