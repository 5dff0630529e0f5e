// The look-up code a name gets when none is typed.

#include "data/PinyinInitials.h"

#include <gtest/gtest.h>

TEST(PinyinInitials, TakesOneLetterPerChineseCharacterAndKeepsLettersAndDigits) {
    const struct {
        const char* name;
        const char* initials;
    } cases[] = {
        {"男式衬衫", "nscs"},
        {"张三", "zs"},
        {"上海华联商厦", "shhlss"},
        {"T恤 XL码", "txxlm"},         // Latin letters lower-cased, the blank left out
        {"3号仓库", "3hck"},
        {"（北京）有限公司", "bjyxgs"}, // punctuation left out
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PinyinInitials(QString::fromUtf8(c.name)).toStdString(), c.initials) << c.name;
}

TEST(PinyinInitials, StopsAtTheColumnWidth) {
    EXPECT_EQ(PinyinInitials(QStringLiteral("一二三四五六"), 4), QStringLiteral("yess"));
}
