/*
 * Holds the fixed, ordered list of right names with their numeric codes, and stores a set of
 * rights as text in which each code is wrapped in commas.
 */
#include "Rights.h"

// Built once, on the first call. FormatRights takes positions in this list while the stored text
// holds codes, so moving an entry changes which code a given position stands for.
const QList<TRightEntry>& RightsList() {
    static const QList<TRightEntry> list = {
        {QStringLiteral("仓库及店铺设置"), 12},  {QStringLiteral("货品分类设置"), 13},  {QStringLiteral("货品资料设置"), 14},
        {QStringLiteral("供应商资料设置"), 10},  {QStringLiteral("客户资料设置"), 9},   {QStringLiteral("职员资料设置"), 11},
        {QStringLiteral("现金银行设置"), 52},    {QStringLiteral("币种设置"), 63},      {QStringLiteral("尺码设置"), 64},
        {QStringLiteral("其他项目设置"), 15},    {QStringLiteral("采购开单"), 16},      {QStringLiteral("采购审核"), 55},
        {QStringLiteral("销售开单"), 17},        {QStringLiteral("销售审核"), 53},      {QStringLiteral("销售提成开单"), 66},
        {QStringLiteral("销售提成审核"), 65},    {QStringLiteral("调拨开单"), 18},      {QStringLiteral("调拨审核"), 54},
        {QStringLiteral("盘点开单"), 19},        {QStringLiteral("盘点审核"), 55},      {QStringLiteral("其他应收开单"), 22},
        {QStringLiteral("其他应收审核"), 61},    {QStringLiteral("其他应付开单"), 23},  {QStringLiteral("其他应付审核"), 62},
        {QStringLiteral("付款开单"), 24},        {QStringLiteral("付款审核"), 56},      {QStringLiteral("收款开单"), 25},
        {QStringLiteral("收款审核"), 57},        {QStringLiteral("其他收入"), 26},      {QStringLiteral("其他收入审核"), 59},
        {QStringLiteral("其他支出"), 27},        {QStringLiteral("其他支出审核"), 60},  {QStringLiteral("存取款单"), 28},
        {QStringLiteral("存取款审核"), 58},      {QStringLiteral("库存结转"), 33},      {QStringLiteral("成本价查阅权限"), 48},
        {QStringLiteral("采购报表"), 36},        {QStringLiteral("应付账"), 29},        {QStringLiteral("销售报表"), 37},
        {QStringLiteral("应收明细账"), 30},      {QStringLiteral("经营利润汇总表"), 50}, {QStringLiteral("库存报表"), 34},
        {QStringLiteral("库存报警表"), 35},      {QStringLiteral("库存汇总报表"), 40},  {QStringLiteral("存货明细账"), 32},
        {QStringLiteral("成本率报表"), 51},      {QStringLiteral("现金银行帐表"), 31},  {QStringLiteral("选项设置"), 8},
        {QStringLiteral("数据清理"), -9},        {QStringLiteral("公司信息设置"), 10000}, {QStringLiteral("操作员及权限管理"), 100001},
        {QStringLiteral("打印"), 10002},         {QStringLiteral("打印设计"), 10003},   {QStringLiteral("数据导出"), 10004},
        {QStringLiteral("列选择"), 10008},       {QStringLiteral("列样式保存"), 10006}, {QStringLiteral("备份设置"), 10005},
        {QStringLiteral("工具菜单设置"), 10007},
    };
    return list;
}

// Walks the list in order, so the output follows list order rather than the order of
// tickedEntries, and out-of-range or repeated indices add nothing. Ticking positions 0 and 2 gives
// ",12,,14,".
QString FormatRights(const QList<int>& tickedEntries) {
    QString text;
    const QList<TRightEntry>& list = RightsList();
    for (int i = 0; i < list.size(); ++i)
        if (tickedEntries.contains(i)) text += QStringLiteral(",%1,").arg(list[i].Right);
    return text;
}

// The surrounding commas make the match a whole number: right 1 is found in ",1," but not in
// ",12," or ",100001,", and right -9 looks for ",-9,".
bool RightsContain(const QString& rights, int right) { return rights.contains(QStringLiteral(",%1,").arg(right)); }
