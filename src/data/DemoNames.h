#pragma once
// Word lists of the demonstration firm: goods, partners, people, places. A word comes with its
// lookup initials (the pinyin initials users type into "助查码").

#include <QList>
#include <QString>

struct DemoWord {
    QString text;
    QString initials;
};

// One kind of goods: its category path, names, unit, price range and whether it has colours and sizes.
struct DemoGoodsKind {
    QString top, leaf;           // category names
    QList<DemoWord> names;
    QString unit;
    double lowPrice, highPrice;  // purchase price range, local currency
    bool coloured;
    QString sizeGroup;           // "clothes", "shoes" or empty
};

const QList<DemoGoodsKind>& DemoGoodsKinds();
const QList<QString>& DemoBrands();
const QList<QString>& DemoColours();
const QList<QString>& DemoClothesSizes();
const QList<QString>& DemoShoeSizes();

// Partner names: place + trade name + kind of firm.
const QList<DemoWord>& DemoPlaces();
const QList<DemoWord>& DemoTradeNames();
const QList<DemoWord>& DemoCustomerKinds();
const QList<DemoWord>& DemoSupplierKinds();

const QList<QString>& DemoSurnames();
const QList<QString>& DemoGivenNames();
