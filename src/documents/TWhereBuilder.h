#pragma once
// Builds the condition clause of a list query: clauses are appended as " and ...", the first
// " and " becomes " where ". User text travels as bound parameters, never as SQL text.

#include "core/LikePattern.h"
#include "core/TDatabase.h"

class TWhereBuilder {
public:
    // A clause without values (integers and date literals inlined by the caller).
    void Add(const QString& clause) { m_text += QStringLiteral(" and ") + clause; }
    // A clause with one :Name parameter.
    void Add(const QString& clause, const QString& name, const QVariant& value) {
        Add(clause);
        m_params << DBParam(name, value);
    }
    // A "like" clause whose parameter matches the text anywhere, wildcards typed in it taken
    // literally; the clause ends each such like with LikeEscape.
    void AddContains(const QString& clause, const QString& name, const QString& text) {
        Add(clause, name, LikeContains(text));
    }
    // A second value for a statement that names it once more.
    void AddParam(const QString& name, const QVariant& value) { m_params << DBParam(name, value); }
    // The clauses each starting with " and ", for statements that already have a where.
    const QString& AndText() const { return m_text; }
    // The clause text with its leading " where ", or empty.
    QString Text() const {
        QString text = m_text;
        if (!text.isEmpty()) text.replace(0, 5, QStringLiteral(" where "));
        return text;
    }
    const TDBParameters& Params() const { return m_params; }

private:
    QString m_text;
    TDBParameters m_params;
};
