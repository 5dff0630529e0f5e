#pragma once
// Plain value records of the master tables, passed between the Sets, the cached lists, the
// editors and the documents. A record whose Id is 0 or less is new (not yet in the database).

#include <QString>
#include <optional>

struct RWare {
    int Id = 0;
    std::optional<int> ClassId; // none: not classified
    QString CataCode;
    QString CataName;
    QString LookId;
    QString Code;
    QString Name;
    QString PartNo;
    QString Brand;
    QString Package;
    QString Barcode;
    QString Unit;
    std::optional<double> InPrice;
    std::optional<double> OutPrice;
    std::optional<double> MinQty;
    std::optional<double> MaxQty;
    QString Note;
    int CostId = 0;
    QString CostName;
};

struct RSupplier {
    int Id = 0;
    QString Name;
    QString LookId;
    QString TaxId;
    QString LawMan;
    QString Bank;
    QString BankId;
    QString Linkman;
    QString Tel;
    QString Fax;
    QString Addr;
    QString Zip;
    QString Url;
    QString Email;
    QString Note;
};

// A customer: the supplier's fields and the sales district.
struct RClient : RSupplier {
    std::optional<int> DistrictId; // none: no district
    QString DistCode;
    QString DistName;
};

struct REmployee {
    int Id = 0;
    QString Name;
    QString Tel;
    QString Sex;
    QString Addr;
    QString Note;
};

struct RHouse {
    int Id = 0;
    QString Name;
    QString Mgr;
    QString Tel;
    QString Addr;
    QString Note;
};

struct RBizhong {
    int Id = 0;
    QString Name;
    double Rate = 0;
};

struct RSize {
    int Id = 0;
    QString Name;
    QString Note;
};

struct RBank {
    int Id = 0;
    QString Name;
    double Balance = 0;
    QString Note;
};

// The four finance item tables share one record shape.
struct RFnItem {
    int Id = 0;
    QString Name;
    QString Note;
};
using RShldinItem = RFnItem;
using RShldoutItem = RFnItem;
using RIncomeItem = RFnItem;
using ROutlayItem = RFnItem;

// A node of the category or district tree. SlfId is the node's pre-order position at the last
// save (1-based), PrtId the parent's SlfId (0 at the top level); Path is the name as loaded.
struct RWareCata {
    int Id = 0;
    QString Code;
    QString Name;
    QString Note;
    int SlfId = 0;
    int PrtId = 0;
    QString Path;
};
using RDistrict = RWareCata;

// A purchase or sale document type and the sign it gives quantities and amounts.
struct RTypeSign {
    int Id = 0;
    QString Name;
    int Sign = 1;
};
using RBuySign = RTypeSign;
using RSaleSign = RTypeSign;
