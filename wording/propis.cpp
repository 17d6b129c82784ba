/*
 * Spells amounts and digit texts in Russian words and builds the accountant's figure form.
 * formatFixed checks a double and rounds it to a fixed-point text. chisloPropis checks a digit
 * text and calls slovoTsifry for each digit, left to right, with its position from the right.
 * slovoTsifry picks words from the stem helpers and keeps a SostojaniePropisi between calls, so
 * teens and group words (thousands, millions, billions) come out right. summaPropis chooses among
 * roubles, whole number and figures by kind.
 */
#include "wording/propis.h"

#include "platform/os/errors.h"
#include "platform/os/numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace wording {

namespace {

// Digit stems; entry 0 is the zero word itself, the others take the endings below.
constexpr std::array<const char*, 10> tsifry = {"ноль", "один", "два", "три",   "четыр",
                                                "пят",  "шест", "сем", "восем", "девят"};

// Twelve whole digits reach the hundreds of billions, the highest position slovoTsifry spells.
constexpr int kMaxWholeDigits = 12;

// 1 and 4 are spelled whole, since the stem "четыр" needs "е" here; 2 and 3 are the stem itself,
// and 5-9 add "ь" (7 gives "семь ").
std::string slovoEdinits(int d)
{
    switch (d) {
    case 0:
        return "";
    case 1:
        return "один ";
    case 4:
        return "четыре ";
    case 2:
    case 3:
        return std::string(tsifry[d]) + " ";
    default:
        return std::string(tsifry[d]) + "ь ";
    }
}

// d is the units digit after a tens digit 1: 1 gives "один"+"надцать", 4 gives "четырнадцать", and
// 2 needs its own form.
std::string slovoNadtsat(int d)
{
    switch (d) {
    case 0:
        return "десять ";
    case 2:
        return "двенадцать ";
    default:
        return std::string(tsifry[d]) + "надцать ";
    }
}

// A tens digit 1 gives no word here, because slovoTsifry spells it with the next digit as a teen;
// 5 gives "пятьдесят ".
std::string slovoDesjatkov(int d)
{
    switch (d) {
    case 0:
    case 1:
        return "";
    case 4:
        return "сорок ";
    case 9:
        return "девяносто ";
    case 2:
    case 3:
        return std::string(tsifry[d]) + "дцать ";
    default:
        return std::string(tsifry[d]) + "ьдесят ";
    }
}

// 5-9 add "ьсот" to the stem, so 5 gives "пятьсот ".
std::string slovoSoten(int d)
{
    switch (d) {
    case 0:
        return "";
    case 1:
        return "сто ";
    case 2:
        return "двести ";
    case 3:
        return "триста ";
    case 4:
        return "четыреста ";
    default:
        return std::string(tsifry[d]) + "ьсот ";
    }
}

// The word of a group (thousands, millions, billions) after its unit digit d; a unit digit 0
// gives the word only when the group's hundreds or tens were not zero.
std::string slovoGruppy(int d, bool gruppaNeNol, const char* odin, const char* dvaChetyre,
                        const char* pjatDevjat)
{
    // For 20 000 the unit digit is 0 but the tens were not, so the word is "тысяч".
    if (d == 0)
        return gruppaNeNol ? pjatDevjat : "";
    if (d == 1)
        return odin;
    if (d <= 4)
        return dvaChetyre;
    return pjatDevjat;
}

// Only used to quote the amount in error messages.
std::string amountText(double amount)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return std::string(buffer, result.ptr);
}

// The amount in fixed point with the given number of decimals, rounded half away from zero on
// its shortest decimal form (so 0.125 gives 0.13 and 1.005 gives 1.01, as the figures read),
// with "." as the separator and never a thousands separator.
std::string formatFixed(double amount, int decimals)
{
    if (!std::isfinite(amount))
        throw os::ConversionError("Сумма " + amountText(amount)
                                  + " не является числом и не может быть записана прописью");
    if (amount < 0)
        throw os::ConversionError("Сумма " + amountText(amount)
                                  + " отрицательна и не может быть записана прописью");
    if (amount == 0)
        amount = 0;  // drops the sign of -0.0
    // The shortest fixed form of a double is at most about 330 characters (the smallest
    // subnormal); the buffer holds any.
    char buffer[400];
    // Fixed format without a precision writes the shortest digits that read back as the same
    // double, so 0.125 gives "0.125" and not a longer binary expansion.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    std::string text(buffer, result.ptr);

    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Only the first dropped digit decides: 1.005 with two decimals has fraction "005", and its
    // third digit '5' rounds up.
    bool roundUp = fraction.size() > static_cast<size_t>(decimals) && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');

    std::string digits = whole + fraction;
    // The carry runs over trailing nines: 19.995 gives "1999" and then "2000"; 9.995 gives "999",
    // all zeros, so a leading '1' makes "1000".
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    whole = digits.substr(0, digits.size() - decimals);
    // The check comes after rounding, so a carry that adds a thirteenth digit is also rejected.
    if (whole.size() > kMaxWholeDigits)
        throw os::ConversionError("Сумма " + amountText(amount)
                                  + " слишком велика для записи прописью: допускается не больше "
                                    "двенадцати цифр до запятой");
    return decimals == 0 ? whole : whole + "." + digits.substr(whole.size());
}

}  // namespace

std::string slovoTsifry(int d, int p, SostojaniePropisi& state)
{
    if (d < 0 || d > 9)
        throw os::ConversionError(std::to_string(d) + " не является десятичной цифрой");
    // Positions past twelve return before touching the state, so their digits get no words.
    if (p < 1 || p > kMaxWholeDigits)
        return "";
    // A non-zero hundreds or tens digit marks its group, so a zero unit digit still gets the group
    // word.
    if (d != 0) {
        if (p == 11 || p == 12)
            state.milliardy = true;
        if (p == 8 || p == 9)
            state.milliony = true;
        if (p == 5 || p == 6)
            state.tysjachi = true;
    }
    // After a tens digit 1, this digit is the units of a teen, and the group word is always the
    // plural: "пятнадцать тысяч ".
    if (state.nadtsat) {
        std::string words = slovoNadtsat(d);
        if (p == 4)
            words += "тысяч ";
        else if (p == 7)
            words += "миллионов ";
        else if (p == 10)
            words += "миллиардов ";
        state.nadtsat = state.tysjachi = state.milliony = state.milliardy = false;
        return words;
    }

    // Position modulo 3: 2 is tens, 0 is hundreds, 1 is units.
    switch (p % 3) {
    case 2:  // tens
        if (d == 1)
            state.nadtsat = true;
        return slovoDesjatkov(d);
    case 0:  // hundreds
        return slovoSoten(d);
    default:
        break;
    }

    std::string words = slovoEdinits(d);
    // Thousands are feminine: "одна тысяча", "две тысячи". For "21000" this yields "двадцать одна
    // тысяча ".
    if (p == 4) {
        if (d == 1)
            words = "одна тысяча ";
        else if (d == 2)
            words = "две тысячи ";
        else
            words += slovoGruppy(d, state.tysjachi, "", "тысячи ", "тысяч ");
        state.tysjachi = false;
    } else if (p == 7) {
        words += slovoGruppy(d, state.milliony, "миллион ", "миллиона ", "миллионов ");
        state.milliony = false;
    } else if (p == 10) {
        words += slovoGruppy(d, state.milliardy, "миллиард ", "миллиарда ", "миллиардов ");
        state.milliardy = false;
    }
    return words;
}

std::string chisloPropis(const std::string& digits)
{
    SostojaniePropisi state;
    state.chisloTsifr = static_cast<int>(digits.size());
    for (char c : digits) {
        if (c < '0' || c > '9')
            throw os::ConversionError("«" + digits + "» не является записью числа цифрами");
    }
    if (digits.empty() || digits == "0")
        return std::string(tsifry[0]) + " ";
    std::string words;
    // The position is the count of digits from the right, so the first digit of "1234" is at
    // position 4.
    for (int i = 0; i < state.chisloTsifr; ++i)
        words += slovoTsifry(digits[i] - '0', state.chisloTsifr - i, state);
    return words;
}

std::string rubliPropis(const std::string& formatted)
{
    // Drops the separator and the two kopeck digits; a text shorter than three characters leaves
    // no roubles, spelled "ноль ".
    std::string rubli = formatted.size() >= 3 ? formatted.substr(0, formatted.size() - 3) : "";
    std::string words = chisloPropis(rubli);
    // chisloPropis has checked the digits; the last two decide the word's form.
    std::string lastTwo = rubli.size() > 2 ? rubli.substr(rubli.size() - 2) : rubli;
    return words
           + std::string(os::wordFormFor(lastTwo.empty() ? 0 : os::parseInteger(lastTwo), "рубль",
                                         "рубля", "рублей"));
}

std::string summaPropis(unsigned char kind, double amount)
{
    switch (kind) {
    case 0:
        return rubliPropis(formatFixed(amount, 2));
    case 1:
        // With no decimals, 2.5 rounds to "3".
        return chisloPropis(formatFixed(amount, 0));
    case 2: {
        std::string text = formatFixed(amount, 2);
        // "1234.00" becomes "1234="; otherwise the separator becomes a dash: "1234-50".
        if (text.ends_with("00"))
            return text.substr(0, text.size() - 3) + "=";
        text[text.size() - 3] = '-';
        return text;
    }
    default:
        throw os::ConversionError("Неизвестный вид записи суммы: " + std::to_string(kind)
                                  + " (допускаются 0, 1 и 2)");
    }
}

}  // namespace wording
