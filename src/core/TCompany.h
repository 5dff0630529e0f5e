#pragma once
// The firm's own record (one row of the Company table).

#include <QString>
#include <functional>

class TCompany {
public:
    int Id = 0;
    QString CompanyName;
    QString Manager;
    QString Tel;
    QString Fax;
    QString Address;
    QString Zip;
    QString Profile;
    int UseCount = 0;
    bool Updated = false;

    // Reads the first row of Company (leaves the fields as they are when there is none).
    void Load();
    // Updates the row of Id, or inserts it when there is none.
    void Save();
    void SetUseCount(int n);
    // True when the name is longer than 7 characters.
    bool HasName() const { return CompanyName.size() > 7; }
    // Opens the company dialog; read-only disables OK. The user interface installs the editor;
    // without one this does nothing and returns false.
    bool Edit(bool readOnly);
    static void SetEditor(std::function<bool(TCompany&, bool readOnly)> editor);
};

extern TCompany& Company;
