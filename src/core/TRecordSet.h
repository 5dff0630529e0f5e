#pragma once
// An editable local copy of one table or query. Nothing is written back through the data set:
// changes go to the database as explicit statements and are then mirrored here.

#include "TSqlSet.h"

class TRecordSet : public TSqlSet {
public:
    // Deletes the current record of the local copy (not in the database).
    virtual void DeleteCurrent();
    // Deletes every record of the local copy (not in the database).
    virtual void DeleteAll();
    // The field's text of every record joined by the separator; empty when closed or empty.
    QString JoinValues(const TField* field, const QString& separator) const;
    // Client-side sort: "Name DESC, Code".
    void SetSort(const QString& sort) { m_dataSet->SetSort(sort); }
    // Client-side filter; see TFilterExpr.
    void SetFilter(const QString& filter) { m_dataSet->SetFilter(filter); }
    bool Locate(const QString& fields, const QVariant& values, int options = 0) {
        return m_dataSet->Locate(fields, values, options);
    }

    // Local mirroring after a write that succeeded: appends a record with the values
    // (field name -> value), or edits / deletes the record found by its key.
    void MirrorInsert(const QVariantMap& values);
    bool MirrorUpdate(const QString& keyField, const QVariant& key, const QVariantMap& values);
    bool MirrorDelete(const QString& keyField, const QVariant& key);
};

// A record set any code may reuse for one ad-hoc query at a time (existence tests, maxima).
extern TRecordSet& SharedSet;
