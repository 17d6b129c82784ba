#pragma once
// Amounts and numbers in Russian words: the salary in words of the printed documents, a whole
// number in words, and the accountant's figure form. Words are lower-case UTF-8; every number
// word ends with one blank, the rouble word with none.
#include <string>

namespace wording {

// The state that one conversion shares between its steps: the number of digits being spelled,
// the teen flag (the tens digit just spelled was 1) and one flag per group (its hundreds or tens
// digit was not zero), so that a group of zeros gets no group word.
struct SostojaniePropisi {
    int chisloTsifr = 0;
    bool nadtsat = false;
    bool tysjachi = false;
    bool milliony = false;
    bool milliardy = false;
};

// kind 0: whole roubles in words followed by "рубль", "рубля" or "рублей" (kopecks dropped);
// kind 1: the amount rounded to a whole number, in words;
// kind 2: the figures, "1234=" without kopecks, otherwise "1234-50".
// Rounding keeps two decimals (none for kind 1), a half going away from zero. A negative amount,
// one of thirteen or more whole digits, a value that is not a number, and any other kind raise
// os::ConversionError.
std::string summaPropis(unsigned char kind, double amount);

// A text of decimal digits in words ("ноль " for an empty text and for "0"). Digits beyond the
// twelfth from the right get no words. A character that is not a digit raises os::ConversionError.
std::string chisloPropis(const std::string& digits);

// The words of one digit at its position counted from the right (1 = units ... 12 = hundreds of
// billions), updating the shared state. A digit outside 0-9 raises os::ConversionError.
std::string slovoTsifry(int digit, int position, SostojaniePropisi& state);

// Whole roubles in words with the rouble word, from an amount formatted with a decimal
// separator and two kopeck digits ("1234.56").
std::string rubliPropis(const std::string& formatted);

}  // namespace wording
