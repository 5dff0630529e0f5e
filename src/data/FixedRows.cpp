#include "FixedRows.h"

#include "core/PasswordHash.h"
#include "core/TDatabase.h"

#include <QStringList>

namespace {

void InsertTypes(TDatabase& db, const QString& table, const QString& normal) {
    const QString sql = QStringLiteral("insert into %1 (Id, Name, Sign) values (:Id, :Name, :Sign)").arg(table);
    db.Execute(sql, {DBParam("Id", 1), DBParam("Name", normal), DBParam("Sign", 1)});
    db.Execute(sql, {DBParam("Id", 2), DBParam("Name", QStringLiteral("退货")), DBParam("Sign", -1)});
}

} // namespace

void InsertFixedRows(TDatabase& db) {
    // Shown after "采购" / "销售" in the stock ledgers: 采购进货, 采购退货, 销售出货, 销售退货.
    InsertTypes(db, QStringLiteral("buytype"), QStringLiteral("进货"));
    InsertTypes(db, QStringLiteral("saletype"), QStringLiteral("出货"));

    const QStringList methods{QStringLiteral("加权平均法"), QStringLiteral("移动加权平均法"),
                              QStringLiteral("先进先出法"), QStringLiteral("后进先出法")};
    for (int i = 0; i < methods.size(); ++i)
        db.Execute(QStringLiteral("insert into costing (Id, Name) values (:Id, :Name)"),
                   {DBParam("Id", i), DBParam("Name", methods[i])});

    // sa is delivered with the hash of the empty password.
    db.Execute(QStringLiteral("insert into operator (LoginId, [Password], Name, Contact, [Note], Rights) "
                              "values ('sa', :Password, :Name, '', '', '')"),
               {DBParam("Password", HashPassword(QString())), DBParam("Name", QStringLiteral("系统管理员"))});

    db.Execute(QStringLiteral("insert into Company (Id, CompanyName, Manager, Tel, Fax, Address, Zip, Profile, "
                              "UseCount, Updated) values (1, '', '', '', '', '', '', '', 0, 0)"));
    db.Execute(QStringLiteral("insert into [backup] (TypeId, BackDir) values (0, '')"));

    // Settings whose defaults the options dialog shows: quantity and price decimals, negative
    // stock, tax rates, price fill-in, repeated goods allowed.
    const QList<QPair<int, int>> settings{{6, 0}, {7, 2}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 1}};
    for (const auto& [key, value] : settings)
        db.Execute(QStringLiteral("insert into keyvalue (KeyId, [Value]) values (:KeyId, :Value)"),
                   {DBParam("KeyId", key), DBParam("Value", QString::number(value))});

    // The six pick lists, addressed by position: units, special characters, then the entries
    // offered for the goods name, specification, brand and package.
    const QList<QPair<QString, QString>> lists{
        {QStringLiteral("常用计量单位"), QStringLiteral("个\n件\n套\n台\n只\n双\n条\n箱\n包\n盒\n瓶\n袋\n米\n公斤\n吨")},
        {QStringLiteral("特殊字符"), QStringLiteral("※\n№\n℃\n±\n×\n÷\nΦ\n°\n′\n″\n㎜\n㎝\n㎡\n㎏")},
        {QStringLiteral("品名"), QStringLiteral("")},
        {QStringLiteral("规格"), QStringLiteral("")},
        {QStringLiteral("品牌"), QStringLiteral("")},
        {QStringLiteral("封装"), QStringLiteral("")}};
    for (int i = 0; i < lists.size(); ++i)
        db.Execute(QStringLiteral("insert into options ([Key], [Label], [List]) values (:Key, :Label, :List)"),
                   {DBParam("Key", i + 1), DBParam("Label", lists[i].first), DBParam("List", lists[i].second)});
}
