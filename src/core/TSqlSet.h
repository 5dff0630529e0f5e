#pragma once
// A Set filled by one SQL statement through a connection (the program's Database unless
// another is given). Shared by TQuerySet and TRecordSet.

#include "TDatabase.h"
#include "TSetBase.h"

class TSqlSet : public TSetBase {
public:
    // Runs the statement and loads its rows. When it fails, shows "SQL语句错误,原文如下:" with
    // the statement and the engine's message, leaves the data set closed and throws
    // EDatabaseError.
    int Open(const QString& sql, const TDBParameters& params = {});
    // The current command text.
    const QString& SqlText() const { return m_sql; }
    // Reloads with the same statement and parameters, observers told once.
    void Refresh();
    // False when closed or loaded from an earlier connection (lazy caches reopen then).
    bool IsCurrent() const { return m_dataSet->Active() && m_generation == Connection().Generation(); }

    // Runs the Sets' statements on another connection (not owned); nullptr means Database.
    void SetConnection(TDatabase* db) { m_db = db; }
    TDatabase& Connection() const { return m_db ? *m_db : Database; }

    // Declares a field: name, display label, visibility, size (-1 leaves the class default).
    template <class F> F* AddField(const QString& name, const QString& label, bool visible = true, int size = -1) {
        F* field = m_dataSet->Add<F>(name);
        field->DisplayLabel = label.isEmpty() ? name : label;
        field->Visible = visible;
        if (size >= 0) field->SetSize(size);
        FieldAdded(field);
        return field;
    }

protected:
    virtual void FieldAdded(TField*) {}

private:
    QString m_sql;
    TDBParameters m_params;
    TDatabase* m_db = nullptr;
    int m_generation = -1;
};
