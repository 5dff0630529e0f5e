// The goods query on the demonstration firm: a category code finds the goods of that category
// and of every category below it, and both engines return the same rows for the same filters.

#include "data/DatabaseCreator.h"
#include "data/TWareSet.h"
#include "support/DbTest.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>

namespace {

struct Filter {
    QString cataCode, name, lookId;
};

QList<int> Ids(TDatabase& db, const Filter& f) {
    TWareSet set;
    set.SetConnection(&db);
    set.Where().CataCodeFld->SetValue(f.cataCode);
    set.Where().WareNameFld->SetValue(f.name);
    set.Where().LookIdFld->SetValue(f.lookId);
    set.Load();
    QList<int> ids;
    for (int r = 0; r < set.RecordCount(); ++r) ids << set.DataSet()->CellValue(r, set.IdFld->Index()).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The goods whose category is the one with that code or lies below it, worked out from the
// parent links rather than from the codes.
QList<int> GoodsBelow(TDatabase& db, const QString& code) {
    std::map<int, int> parentOf; // SlfId -> PrtId
    std::map<int, int> slfOfId;
    int top = 0;
    QSqlQuery cats = db.OpenQuery("select Id, Code, SlfId, PrtId from wareclass");
    while (cats.next()) {
        parentOf[cats.value(2).toInt()] = cats.value(3).toInt();
        slfOfId[cats.value(0).toInt()] = cats.value(2).toInt();
        if (cats.value(1).toString() == code) top = cats.value(2).toInt();
    }
    QList<int> ids;
    QSqlQuery goods = db.OpenQuery("select Id, ClassId from ware where ClassId is not null");
    while (goods.next()) {
        for (int slf = slfOfId[goods.value(1).toInt()]; slf != 0; slf = parentOf[slf]) {
            if (slf == top) {
                ids << goods.value(0).toInt();
                break;
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

TEST(GoodsQueryOnDemoFirm, FindsSubCategoriesAndGivesTheSameRowsOnBothEngines) {
    QTemporaryDir dir;
    const QString pg = FreshDatabase(TEngine::PostgreSQL, dir.path());
    if (pg.isEmpty()) GTEST_SKIP() << "PostgreSQL is not configured";
    DemoOptions demo;
    demo.endDate = QDate(2013, 12, 31);
    TDatabase lite, server;
    for (auto [db, conn] : {std::pair{&lite, FreshDatabase(TEngine::SQLite, dir.path())}, std::pair{&server, pg}}) {
        ConnectOrThrow(*db, conn, true);
        CreateDatabase(*db);
        FillDemoData(*db, demo);
    }

    // A top-level category that has sub-categories with goods.
    QString parentCode;
    QSqlQuery q = lite.OpenQuery("select p.Code from wareclass p where p.PrtId=0 and exists (select 1 from wareclass c "
                                 "join ware w on w.ClassId=c.Id where c.PrtId=p.SlfId) order by p.SlfId");
    ASSERT_TRUE(q.next()) << "the demonstration firm has no nested categories";
    parentCode = q.value(0).toString();

    const QList<int> below = GoodsBelow(lite, parentCode);
    ASSERT_FALSE(below.isEmpty());
    EXPECT_EQ(Ids(lite, {parentCode}), below);

    const QList<Filter> filters{{parentCode},  {"sys-all"},      {"sys-classed"}, {"sys-nulled"},
                                {"", "a"},     {"", "", "A"},    {parentCode, "o"}, {"", "'"}};
    for (const Filter& f : filters) {
        const QList<int> sqlite = Ids(lite, f);
        EXPECT_EQ(sqlite, Ids(server, f)) << f.cataCode.toStdString() << "/" << f.name.toStdString() << "/"
                                          << f.lookId.toStdString();
    }
    EXPECT_EQ(Ids(lite, {"sys-all"}).size(), Ids(lite, {"sys-classed"}).size() + Ids(lite, {"sys-nulled"}).size());
}
