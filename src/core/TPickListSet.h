#pragma once
// The pick lists of the options table, addressed by position in key order (0: common units,
// 1: special characters, 2-5: entries for the four goods captions). One line per entry.

#include "TRecordSet.h"

class TPickListSet : public TRecordSet {
public:
    TPickListSet();
    QString GetList(int position);
    // Sets the list in the local copy; with save also writes it to the database.
    void SetList(int position, const QString& text, bool save);
    // Writes every list to the database.
    void SaveAll();
    int Count();
    // Creates rows (next keys, empty lists) until there are at least n.
    void SetCount(int n);

    TField* KeyField;
    TField* LabelField;
    TField* ListField;

private:
    void EnsureOpen();
    void MoveTo(int position);
    void WriteList(int key, const QString& list);
};

extern TPickListSet& PickListSet;

// Reads the pick lists.
class TOptions : public TRecordSet {
public:
    TOptions();
    // The list at that position (key order); empty when there is none.
    QString GetList(int position);
    QStringList GetLines(int position);

    TField* KeyField;
    TField* ListField;
};
