/*
 * Holds the fixed word lists the demonstration data draws on. Each list is built once, in a
 * function-local static on its first call, and returned by const reference, so every caller shares
 * one list that lives until the program ends. The two helpers in the anonymous namespace turn
 * literal strings into QString values. The order of entries is fixed, so an index-based pick such
 * as DemoRandom::Pick always gets the same word for the same index.
 */
#include "DemoNames.h"

namespace {
// Decodes each display text as UTF-8 for the Chinese characters, and its initials as Latin-1,
// which suits the plain ASCII letters used for every entry here.
QList<DemoWord> Words(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    QList<DemoWord> out;
    for (const auto& [text, initials] : pairs) out.append({QString::fromUtf8(text), QString::fromLatin1(initials)});
    return out;
}
// Does the same UTF-8 conversion for lists whose words carry no initials.
QList<QString> Texts(std::initializer_list<const char*> texts) {
    QList<QString> out;
    for (const char* t : texts) out.append(QString::fromUtf8(t));
    return out;
}
} // namespace

const QList<DemoGoodsKind>& DemoGoodsKinds() {
    // Fields follow the DemoGoodsKind order: top and leaf category, names, unit, purchase price
    // range, coloured, and size group. For example, 男装 sits under 服装, is counted in 件, costs from
    // 35 to 260, has colours and uses the clothes sizes. An empty size group, as in 箱包, means the
    // kind has no sizes.
    static const QList<DemoGoodsKind> kinds{
        {"服装", "男装", Words({{"男式T恤", "nstx"}, {"男式衬衫", "nscs"}, {"休闲西裤", "xxxk"}, {"牛仔裤", "nzk"},
                                 {"夹克衫", "jks"}, {"羊毛衫", "yms"}}),
         "件", 35, 260, true, "clothes"},
        {"服装", "女装", Words({{"女式连衣裙", "nslyq"}, {"女式衬衫", "nscs"}, {"针织开衫", "zzks"}, {"半身裙", "bsq"},
                                 {"风衣", "fy"}, {"打底裤", "ddk"}}),
         "件", 30, 320, true, "clothes"},
        {"服装", "童装", Words({{"儿童卫衣", "etwy"}, {"儿童套装", "ettz"}, {"儿童羽绒服", "etyrf"}}), "套", 25, 180,
         true, "clothes"},
        {"鞋类", "运动鞋", Words({{"跑步鞋", "pbx"}, {"篮球鞋", "lqx"}, {"帆布鞋", "fbx"}, {"休闲鞋", "xxx"}}), "双",
         60, 300, true, "shoes"},
        {"鞋类", "皮鞋", Words({{"男式皮鞋", "nspx"}, {"女式单鞋", "nsdx"}, {"短靴", "dx"}}), "双", 80, 360, true,
         "shoes"},
        {"箱包", "箱包", Words({{"双肩背包", "sjbb"}, {"拉杆箱", "lgx"}, {"手提包", "stb"}, {"钱包", "qb"}}), "个", 20,
         400, true, {}},
        {"家居用品", "家居用品", Words({{"保温杯", "bwb"}, {"毛巾礼盒", "mjlh"}, {"不锈钢餐具", "bxgcj"},
                                        {"收纳箱", "snx"}, {"床上四件套", "cssjt"}}),
         "套", 10, 220, false, {}},
        {"电子配件", "手机配件", Words({{"手机充电器", "sjcdq"}, {"数据线", "sjx"}, {"移动电源", "yddy"},
                                        {"蓝牙耳机", "lyej"}, {"手机保护壳", "sjbhk"}}),
         "个", 5, 150, false, {}},
        {"电子配件", "电脑配件", Words({{"无线鼠标", "wxsb"}, {"机械键盘", "jxjp"}, {"U盘", "up"}, {"移动硬盘", "ydyp"}}),
         "个", 15, 420, false, {}},
    };
    return kinds;
}

const QList<QString>& DemoBrands() {
    static const QList<QString> brands =
        Texts({"雅韵", "恒星", "锦程", "飞燕", "金鹿", "远航", "华美", "同心", "瑞丰", "新秀"});
    return brands;
}

const QList<QString>& DemoColours() {
    static const QList<QString> colours = Texts({"红", "蓝", "黄", "白", "灰"});
    return colours;
}

const QList<QString>& DemoClothesSizes() {
    static const QList<QString> sizes = Texts({"小", "中", "大", "均码"});
    return sizes;
}

const QList<QString>& DemoShoeSizes() {
    static const QList<QString> sizes = Texts({"36", "37", "38", "39", "40", "41", "42", "43", "44"});
    return sizes;
}

const QList<DemoWord>& DemoPlaces() {
    // Initials are not unique here: 苏州 and 深圳 both carry sz, so a search by initials matches both.
    static const QList<DemoWord> places = Words({{"上海", "sh"}, {"南京", "nj"}, {"杭州", "hz"}, {"苏州", "sz"},
                                                  {"宁波", "nb"}, {"无锡", "wx"}, {"广州", "gz"}, {"深圳", "sz"},
                                                  {"厦门", "xm"}, {"福州", "fz"}, {"北京", "bj"}, {"天津", "tj"}});
    return places;
}

const QList<DemoWord>& DemoTradeNames() {
    // Per the header, a partner name joins a place, a trade name and a kind of firm. 百佳 shares the
    // initials bj with 北京 in DemoPlaces.
    static const QList<DemoWord> names =
        Words({{"恒丰", "hf"}, {"华联", "hl"}, {"永昌", "yc"}, {"新世纪", "xsj"}, {"东方", "df"}, {"金桥", "jq"},
               {"百佳", "bj"}, {"鑫源", "xy"}, {"宏达", "hd"}, {"天宇", "ty"}, {"明珠", "mz"}, {"利民", "lm"},
               {"同福", "tf"}, {"万家", "wj"}, {"盛世", "ss"}, {"嘉禾", "jh"}, {"瑞祥", "rx"}, {"长江", "cj"},
               {"顺发", "sf"}, {"和信", "hx"}});
    return names;
}

const QList<DemoWord>& DemoCustomerKinds() {
    static const QList<DemoWord> kinds = Words({{"商贸有限公司", "smyxgs"}, {"百货商店", "bhsd"}, {"服饰店", "fsd"},
                                                 {"超市", "cs"}, {"贸易公司", "mygs"}, {"鞋业商行", "xysh"}});
    return kinds;
}

const QList<DemoWord>& DemoSupplierKinds() {
    static const QList<DemoWord> kinds = Words({{"服装厂", "fzc"}, {"鞋业有限公司", "xyyxgs"}, {"实业有限公司", "syyxgs"},
                                                 {"电子有限公司", "dzyxgs"}, {"日用品厂", "rypc"}, {"进出口公司", "jckgs"}});
    return kinds;
}

const QList<QString>& DemoSurnames() {
    static const QList<QString> names =
        Texts({"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "朱", "马", "胡", "郭"});
    return names;
}

const QList<QString>& DemoGivenNames() {
    // Some given names have two characters, while every surname has one, so a joined full name
    // runs to two or three characters.
    static const QList<QString> names = Texts({"伟", "芳", "娜", "敏", "静", "强", "磊", "军", "洋", "勇", "艳",
                                               "杰", "娟", "涛", "明", "超", "秀英", "建华", "志强", "晓燕"});
    return names;
}
