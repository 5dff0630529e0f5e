#pragma once
// Suppliers and customers: the same columns, customers also carry a sales district.

#include "MasterRecords.h"
#include "TMasterSet.h"

// The published fields both partner tables share.
struct TPartnerFields {
    TField* NameFld = nullptr;
    TField* LookIdFld = nullptr;
    TField* TaxIdFld = nullptr;
    TField* LawManFld = nullptr;
    TField* BankFld = nullptr;
    TField* BankIdFld = nullptr;
    TField* LinkmanFld = nullptr;
    TField* TelFld = nullptr;
    TField* FaxFld = nullptr;
    TField* AddrFld = nullptr;
    TField* ZipFld = nullptr;
    TField* UrlFld = nullptr;
    TField* EmailFld = nullptr;
    TField* NoteFld = nullptr;

protected:
    void DeclarePartnerFields(TSqlSet& set, const QString& nameLabel);
    void ReadPartner(RSupplier& r) const;
    static QVariantMap PartnerValues(const RSupplier& r);
};

class TSupplierSet : public TMasterSetOf<RSupplier>, public TPartnerFields {
public:
    TSupplierSet();
    // Loads the one supplier with that id (-1 opens the set empty); true when it was found.
    bool OpenById(int id);

protected:
    RSupplier ReadRecord() const override;
    QVariantMap ToValues(const RSupplier& record) const override;
};

class TClientSet : public TMasterSetOf<RClient>, public TPartnerFields {
public:
    TClientSet();
    // Loads the one customer with that id (-1 opens the set empty); true when it was found.
    bool OpenById(int id);

    TField* DistrictIdFld;
    TField* DistIdFld;
    TField* DistCodeFld;
    TField* DistNameFld;

protected:
    RClient ReadRecord() const override;
    QVariantMap ToValues(const RClient& record) const override;
};

std::optional<RClient> ClientById(int id);
std::optional<RSupplier> SupplierById(int id);
