#pragma once
// The operators other than sa, for the administration window. Every change is a statement
// followed by the same change in the local copy.

#include "TRecordSet.h"

class TOperatorSet : public TRecordSet {
public:
    // Opens the list of operators other than sa.
    TOperatorSet();
    // A new operator; the password is stored hashed. A login name that exists raises the
    // engine's error and changes nothing.
    void Add(const QString& loginId, const QString& password, const QString& rights, const QString& note,
             const QString& contact, const QString& name);
    // Updates an operator. An empty password keeps the stored one (the editor cannot show it).
    void Update(const QString& loginId, const QString& password, const QString& rights, const QString& note,
                const QString& contact, const QString& name);
    void Delete(const QString& loginId);
    // The login names, one per line.
    QString LoginNames() const;

    TField* UserIdField;
    TField* PasswdField;
    TField* NameField;
    TField* ContactField;
    TField* NoteField;
    TField* RightsField;
};
