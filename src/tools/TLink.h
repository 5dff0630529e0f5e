#pragma once
// A user-defined entry of the tools menu (table link): a web page, or a document or program
// started with parameters. What running it does is decided here, safely: a web link opens
// only an http:// or https:// address; a program gets its parameters as separate arguments
// and never passes through a shell.

#include "core/TRecordSet.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class TLink {
public:
    // The program name that marks a web link, as the older program stored it.
    static inline const QString WebLinkFile = QStringLiteral("IEXPLORE.EXE");

    int Id = -1; // -1: not stored yet
    int GroupId = 0;
    QString Title;
    QString lpFile;
    QString lpParameters; // a web link's address
    QString Note;

    bool Load(int id);
    bool Insert();
    bool Update();
    bool Delete();

    bool IsWebLink() const { return lpFile.compare(WebLinkFile, Qt::CaseInsensitive) == 0; }
    // The address of a web link when it is a whole http:// or https:// address; otherwise invalid.
    QUrl WebAddress() const;
    // The parameters of a program link split as a command line (quotes group words).
    QStringList Arguments() const;
    // The editor's checks: one line per problem ("\"标题\" 不能为空" ...); empty when none.
    QStringList Problems() const;
};

// The links in Id order, for the settings window and the tools menu.
class TLinkSet : public TRecordSet {
public:
    TLinkSet();
    TField* IdFld;
    TField* TitleFld;
    TField* lpFileFld;
    TField* lpParametersFld;
    TField* NoteFld;
};
