#pragma once
// The upgrade scripts (table upgrade) edited locally and saved in one go. DeleId holds a
// row's state: its Id when read, 1 when appended here, 0 when deleted here; the filter
// "DeleId > 0" hides the deleted ones until SaveAll writes every change.

#include "core/TQuerySet.h"

class TUpgradeSet : public TQuerySet {
public:
    TUpgradeSet();
    // Reads the table again; local changes are dropped.
    void Reopen();

    QStringList Versions() const;
    // Moves to the visible row of that version; false when there is none.
    bool LocateVersion(const QString& version);
    // A new local script with an empty text, made current.
    void AddVersion(const QString& version);
    void RenameCurrent(const QString& version);
    void SetCurrentScript(const QString& sql);
    void DeleteCurrent();
    // Writes every change (update, insert with the next Id, delete) in one transaction.
    void SaveAll();

    TField* DeleIdFld;
    TField* IdFld;
    TField* VersionFld;
    TField* SqlTextFld;
};
