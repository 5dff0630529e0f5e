#pragma once
// The look-up code ("助查码") a name gets when none is typed: the initials of its pinyin, one
// lower-case letter per Chinese character ("男式衬衫" gives "nscs"), letters and digits kept as
// they are (lower-cased), everything else left out. Chinese characters are read with ICU's
// Han-Latin transliteration; a character with several readings takes ICU's usual one.

#include <QString>

// At most maxLength characters (the column's width).
QString PinyinInitials(const QString& name, int maxLength = 20);
