/*
 * Builds a look-up code by walking the name one UTF-16 unit at a time. ASCII letters and digits
 * are lower-cased and kept. Each CJK ideograph is transliterated on its own and adds only the
 * first ASCII letter of its reading. Everything else is dropped.
 */
#include "PinyinInitials.h"

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

// One transliterator per thread: ICU's are not to be shared while they work.
icu::Transliterator* HanToAscii() {
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        // A failed creation gives null, and PinyinInitials then leaves Chinese characters out
        // instead of failing.
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return transliterator.get();
}

bool IsHan(QChar c) {
    const char16_t u = c.unicode();
    // Unified ideographs, extension A and compatibility ideographs. Characters beyond the Basic
    // Multilingual Plane come as surrogate halves, which never match and are left out.
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
}

} // namespace

QString PinyinInitials(const QString& name, int maxLength) {
    QString out;
    icu::Transliterator* han = HanToAscii();
    for (const QChar c : name) {
        if (out.size() >= maxLength) break;
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            out += c.toLower();
        } else if (IsHan(c) && han) {
            icu::UnicodeString reading(static_cast<UChar>(c.unicode()));
            han->transliterate(reading);
            for (int i = 0; i < reading.length(); ++i) {
                const UChar r = reading.charAt(i);
                if (r < 128 && QChar(r).isLetter()) {
                    out += QChar(r).toLower();
                    break;
                }
            }
        }
    }
    return out;
}
