#include "tables/dbf.h"

#include "platform/os/codepage.h"
#include "platform/os/dates.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"

#include <algorithm>
#include <climits>

namespace tables {

using detail::bajtyPolja;
using detail::konchaetsjaKoncomFajla;
using detail::obrezka;

namespace {

constexpr size_t kFixedHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr size_t kNameBytes = 11;
constexpr size_t kWrittenNameBytes = 10;
constexpr char kHeaderEnd = 0x0D;
constexpr char kEndByte = 0x1A;
constexpr uint8_t kVersion = 0x03;  // dBase III without memo
// Byte 29 of the header marks the code page; 0xC9 is Windows-1251, which every table holds.
constexpr size_t kCodePageMark = 29;
constexpr uint8_t kWindows1251Mark = 0xC9;

// One field as the header writer lays it down.
struct FieldSpec {
    std::string name;  // at most 10 bytes are written
    char type = 0;
    uint8_t length = 0;
    uint8_t decimals = 0;
};

uint32_t readU16(std::string_view bytes, size_t at)
{
    return uint32_t(static_cast<unsigned char>(bytes[at]))
           | uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

void putLittleEndian(std::string& out, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

[[noreturn]] void badFile(const std::string& imjaFaila, const std::string& why)
{
    throw os::FormatError("Файл таблицы " + imjaFaila + " повреждён: " + why);
}

std::string counted(int64_t number, std::string_view one, std::string_view few,
                    std::string_view many)
{
    return std::to_string(number) + " " + std::string(os::wordFormFor(number, one, few, many));
}

HeaderDate headerDateToday()
{
    os::Date today = os::today();
    return HeaderDate{static_cast<unsigned char>(today.year - 1900),
                      static_cast<unsigned char>(today.month),
                      static_cast<unsigned char>(today.day)};
}

// The header: fixed part, one descriptor per field, the terminator 0x0D. The fixed part starts
// from the bytes the table was read with, so that what other programs keep there stays.
std::string buildHeader(const std::vector<FieldSpec>& fields, int32_t kolZapisej,
                        std::optional<HeaderDate> data,
                        const std::array<uint8_t, kFixedHeader>& bajtyZagolovka)
{
    size_t n = fields.size();
    std::string header(kFixedHeader + kDescriptor * n + 1, '\0');
    std::copy(bajtyZagolovka.begin(), bajtyZagolovka.end(), header.begin());
    if (header[0] == 0)
        header[0] = static_cast<char>(kVersion);
    HeaderDate date = data.value_or(headerDateToday());
    header[1] = static_cast<char>(date.year);
    header[2] = static_cast<char>(date.month);
    header[3] = static_cast<char>(date.day);
    if (header[kCodePageMark] == 0)
        header[kCodePageMark] = static_cast<char>(kWindows1251Mark);
    uint32_t recordLength = 1;
    for (const FieldSpec& field : fields)
        recordLength += field.length;
    putLittleEndian(header, 4, static_cast<uint32_t>(std::max(kolZapisej, 0)), 4);
    putLittleEndian(header, 8, static_cast<uint32_t>(header.size()), 2);
    putLittleEndian(header, 10, recordLength, 2);
    for (size_t i = 0; i < n; ++i) {
        size_t at = kFixedHeader + kDescriptor * i;
        const FieldSpec& field = fields[i];
        size_t nameLength = std::min(field.name.size(), kWrittenNameBytes);
        std::copy_n(field.name.begin(), nameLength, header.begin() + at);
        header[at + 11] = field.type;
        header[at + 16] = static_cast<char>(field.length);
        header[at + 17] = static_cast<char>(field.decimals);
    }
    header.back() = kHeaderEnd;
    return header;
}

uint8_t parseByteNumber(std::string_view text, const std::string& spisokPolej)
{
    std::optional<int32_t> value = os::tryParseInteger(text);
    if (!value || *value < 0 || *value > 255)
        throw os::ConversionError("В описании полей «" + spisokPolej + "» «" + std::string(text)
                                  + "» не является числом от 0 до 255");
    return static_cast<uint8_t>(*value);
}

// "NAME%T(LEN)" or "NAME%T(LEN.DEC)", one after another.
std::vector<FieldSpec> parseFieldList(const std::string& spisokPolej)
{
    std::string text = os::utf8ToCp1251(spisokPolej);
    std::vector<FieldSpec> fields;
    size_t pos = 0;
    for (;;) {
        size_t percent = text.find('%', pos);
        if (percent == std::string::npos)
            break;
        size_t close = percent + 3 <= text.size() ? text.find(')', percent + 3) : std::string::npos;
        if (close == std::string::npos)
            throw os::ConversionError("Описание полей «" + spisokPolej + "» не закончено");
        if (fields.size() == kMaksPolej)
            throw os::RangeError("В описании полей больше " + std::to_string(kMaksPolej)
                                 + " полей");
        FieldSpec field;
        field.name = text.substr(pos, std::min(percent - pos, kWrittenNameBytes));
        field.type = text[percent + 1];
        std::string_view numbers(text.data() + percent + 3, close - (percent + 3));
        size_t point = numbers.find('.');
        field.length = parseByteNumber(numbers.substr(0, point), spisokPolej);
        if (point != std::string_view::npos)
            field.decimals = parseByteNumber(numbers.substr(point + 1), spisokPolej);
        fields.push_back(field);
        pos = close + 1;
    }
    return fields;
}

// The fields as the header writer lays them down: an 'R' field is written as 'N', and every
// field keeps the decimals it was read with.
std::vector<FieldSpec> fieldsOf(const TBaza& baza)
{
    int n = kolichestvoPolej(baza);
    std::vector<FieldSpec> fields(n);
    for (int i = 1; i <= n; ++i) {
        FieldSpec& field = fields[i - 1];
        field.name = baza.imjaPolja[i].substr(0, kWrittenNameBytes);
        field.type = baza.tipPolja[i];
        field.length = baza.dlinaPolja[i];
        field.decimals = baza.znakovPosleZapjatoj[i];
        if (field.type == 'R') {
            field.type = 'N';
            if (field.decimals == 0)  // set in memory as 'R' without decimals of its own
                field.decimals = static_cast<uint8_t>(field.length / 4);
        }
    }
    return fields;
}

int64_t recordsInArea(const TBaza& baza, const std::string& dannye)
{
    return int64_t(detail::kolZapisejVOblasti(baza, dannye));
}

[[noreturn]] void outsideTable(const std::string& what)
{
    throw os::RangeError(what + " нет в таблице");
}

// Reads the description from the file's bytes and gives the header length, where the record
// area begins. Raises FormatError for bytes that are no table. The record count is set by
// recordAreaLength.
size_t parseDescription(std::string_view bajty, size_t dlinaFajla, const std::string& imjaFaila,
                        TBaza& baza)
{
    baza = TBaza{};
    if (dlinaFajla == 0) {
        // An empty file (as start-up creates for a missing settings table): a table of no fields.
        baza.dlinaZagolovka = int32_t(kFixedHeader + 1);
        baza.dlinaZapisi = 1;
        return 0;
    }
    if (dlinaFajla < kFixedHeader)
        badFile(imjaFaila, "он короче заголовка ("
                               + counted(int64_t(dlinaFajla), "байт", "байта", "байт") + ")");
    uint32_t headerLength = readU16(bajty, 8);
    uint32_t recordLength = readU16(bajty, 10);
    if (headerLength > dlinaFajla || headerLength > bajty.size())
        badFile(imjaFaila, "длина заголовка " + std::to_string(headerLength)
                               + " больше длины файла " + std::to_string(dlinaFajla));
    if (headerLength < kFixedHeader + 1)
        badFile(imjaFaila, "длина заголовка " + std::to_string(headerLength) + " меньше 33");
    uint32_t n = (headerLength - 33) / 32;
    if (n > kMaksPolej)
        throw os::FormatError("В таблице " + imjaFaila + " " + counted(n, "поле", "поля", "полей")
                              + ", а программа может открыть таблицу не больше чем из "
                              + std::to_string(kMaksPolej) + " полей");

    TBaza parsed;
    std::copy_n(bajty.begin(), kFixedHeader, parsed.bajtyZagolovka.begin());
    parsed.dlinaZagolovka = static_cast<int32_t>(headerLength);
    parsed.dlinaZapisi = static_cast<int32_t>(recordLength);
    uint32_t fieldSum = 1;
    for (uint32_t i = 1; i <= n; ++i) {
        std::string_view descriptor = bajty.substr(kDescriptor * i, kDescriptor);
        // A name ends at its first zero byte, as other dBase programs read it; what follows is
        // held, and written back, as zero bytes.
        std::string name(descriptor.substr(0, kNameBytes));
        if (size_t zero = name.find('\0'); zero != std::string::npos)
            std::fill(name.begin() + zero, name.end(), '\0');
        parsed.imjaPolja[i] = std::move(name);
        parsed.tipPolja[i] = descriptor[11];
        parsed.dlinaPolja[i] = static_cast<uint8_t>(descriptor[16]);
        parsed.znakovPosleZapjatoj[i] = static_cast<uint8_t>(descriptor[17]);
        // Only a numeric field's decimals make it one with a fraction; any other field keeps its
        // letter (and its decimals byte, written back as read).
        if (parsed.tipPolja[i] == 'N' && parsed.znakovPosleZapjatoj[i] != 0)
            parsed.tipPolja[i] = 'R';
        parsed.nachaloPolja[i] = static_cast<int32_t>(fieldSum);
        fieldSum += parsed.dlinaPolja[i];
    }
    if (fieldSum != recordLength)
        badFile(imjaFaila, "длина записи " + std::to_string(recordLength)
                               + " не равна сумме длин полей " + std::to_string(fieldSum));
    baza = parsed;
    return headerLength;
}

// The length of the record area that the table holds, the area being the bytes after the header,
// and its number of records into kolZapisej: every whole record up to the end byte 0x1A where a
// record would start, or up to the end of the file, and the end byte with them. The header's
// count is not looked at, so that the count and the area always agree: an append then never
// lands on a stored record nor beyond the area. Raises FormatError for a file cut inside a
// record.
size_t recordAreaLength(std::string_view area, const std::string& imjaFaila, TBaza& baza)
{
    const size_t length = size_t(baza.dlinaZapisi);
    size_t at = 0;
    int64_t records = 0;
    while (at < area.size() && area[at] != kEndByte) {
        if (area.size() - at < length)
            badFile(imjaFaila, "запись " + std::to_string(records + 1) + " неполная: в файле "
                                   + counted(int64_t(area.size() - at), "байт", "байта", "байт")
                                   + " из " + std::to_string(length));
        at += length;
        ++records;
    }
    if (records > INT32_MAX)
        badFile(imjaFaila, "в нём больше " + std::to_string(INT32_MAX) + " записей");
    baza.kolZapisej = static_cast<int32_t>(records);
    return at < area.size() ? at + 1 : at;
}

// The table of the file's bytes into the description, and the offset and length of its record
// area within them.
std::pair<size_t, size_t> parseTable(std::string_view bajty, const std::string& imjaFaila,
                                     TBaza& baza)
{
    size_t headerLength = parseDescription(bajty, bajty.size(), imjaFaila, baza);
    try {
        return {headerLength, recordAreaLength(bajty.substr(headerLength), imjaFaila, baza)};
    } catch (...) {
        baza = TBaza{};
        throw;
    }
}

// The length of the header a file's first bytes state, the fixed part at least (all of them
// when there are fewer).
size_t statedHeaderLength(std::string_view start)
{
    return start.size() < kFixedHeader ? start.size()
                                       : std::max<size_t>(readU16(start, 8), kFixedHeader);
}

}  // namespace

int kolichestvoPolej(const TBaza& baza)
{
    int n = (baza.dlinaZagolovka - 33) / 32;
    return std::clamp(n, 0, kMaksPolej);
}

void razborBazy(std::string_view bajty, const std::string& imjaFaila, TBaza& baza,
                std::string& dannye)
{
    dannye.clear();
    auto [offset, length] = parseTable(bajty, imjaFaila, baza);
    dannye.assign(bajty.substr(offset, length));
}

void chtenieBazy(const std::string& imjaFaila, TBaza& baza, std::string& dannye,
                 os::FileIdentity* identity)
{
    baza = TBaza{};
    dannye.clear();
    // The record area is read into a buffer of its own, behind no header and with room to grow,
    // so that the records a save appends neither move nor copy the area.
    os::SplitContent file = os::readWholeFileSplit(imjaFaila, statedHeaderLength, identity);
    parseDescription(file.head, file.head.size() + file.rest.size(), imjaFaila, baza);
    size_t length = 0;
    try {
        length = recordAreaLength(file.rest, imjaFaila, baza);
    } catch (...) {
        baza = TBaza{};
        throw;
    }
    file.rest.resize(length);
    dannye = std::move(file.rest);
}

void sozdanieBazy(const std::string& imjaFaila, const std::string& spisokPolej, int32_t kolZapisej,
                  std::optional<HeaderDate> data)
{
    os::writeFileAtomically(imjaFaila,
                            buildHeader(parseFieldList(spisokPolej), kolZapisej, data, {}));
}

std::string zagolovokBazy(const TBaza& baza, int32_t kolZapisej, std::optional<HeaderDate> data)
{
    return buildHeader(fieldsOf(baza), kolZapisej, data, baza.bajtyZagolovka);
}

std::string bajtyBazy(const TBaza& baza, std::string_view dannye, int32_t kolZapisej,
                      std::optional<HeaderDate> data)
{
    std::string bytes = zagolovokBazy(baza, kolZapisej, data);
    bytes.append(dannye);
    return bytes;
}

void sohranenieBazy(const std::string& imjaFaila, const TBaza& baza, const std::string& dannye,
                    int32_t kolZapisej, std::optional<HeaderDate> data)
{
    // The record area is written from where it lies, not copied behind the header first.
    const std::string header = zagolovokBazy(baza, kolZapisej, data);
    const std::string_view pieces[] = {header, dannye};
    os::writeFileAtomically(imjaFaila, pieces);
}

int nomerPolja(const TBaza& baza, const std::string& imja, FieldMatch match)
{
    bool ascii = std::all_of(imja.begin(), imja.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string encoded = ascii ? std::string() : os::utf8ToCp1251(imja);
    std::string_view name = ascii ? std::string_view(imja) : std::string_view(encoded);
    for (int i = 1; i <= kMaksPolej; ++i) {
        std::string_view stored = baza.imjaPolja[i];
        bool found = match == FieldMatch::TrimmedEqual
                         ? obrezka(stored) == name
                         : !name.empty() && stored.find(name) != std::string_view::npos;
        if (found)
            return i;
    }
    return -1;
}

std::string znacheniePolja(const TBaza& baza, const std::string& dannye, int32_t N, int32_t k)
{
    return os::cp1251ToUtf8(obrezka(bajtyPolja(baza, dannye, N, k)));
}

void izmeneniePolja(const TBaza& baza, int32_t N, int32_t k, const std::string& tekst,
                    std::string& dannye)
{
    if (k < 1 || k > kolichestvoPolej(baza))
        outsideTable("Поля " + std::to_string(k));
    if (N < 1 || N > recordsInArea(baza, dannye))
        outsideTable("Записи " + std::to_string(N));
    size_t length = baza.dlinaPolja[k];
    int64_t pos = (int64_t(N) - 1) * baza.dlinaZapisi + baza.nachaloPolja[k];
    if (baza.nachaloPolja[k] < 1 || pos + int64_t(length) > int64_t(dannye.size()))
        outsideTable("Поля " + std::to_string(k) + " записи " + std::to_string(N));
    std::string bytes = os::utf8ToCp1251(tekst);
    bytes.resize(length, ' ');
    dannye.replace(static_cast<size_t>(pos), length, bytes);
}

void dobavlenieZapisi(TBaza& baza, std::string& dannye)
{
    if (konchaetsjaKoncomFajla(baza, dannye))
        dannye.pop_back();
    // An area whose last record is incomplete (one made in memory) gets the new record after
    // its whole ones, so that it is the record numbered kolZapisej.
    if (baza.dlinaZapisi > 0)
        dannye.resize(detail::kolZapisejVOblasti(baza, dannye) * size_t(baza.dlinaZapisi));
    dannye.append(static_cast<size_t>(std::max(baza.dlinaZapisi, 0)), ' ');
    dannye.push_back(kEndByte);
    baza.kolZapisej =
        baza.dlinaZapisi > 0 ? int32_t(recordsInArea(baza, dannye)) : baza.kolZapisej + 1;
}

void udalenieZapisi(TBaza& baza, std::string& dannye, int32_t N)
{
    if (N < 1 || N > recordsInArea(baza, dannye))
        outsideTable("Записи " + std::to_string(N));
    dannye.erase(static_cast<size_t>(N - 1) * size_t(baza.dlinaZapisi), size_t(baza.dlinaZapisi));
    baza.kolZapisej = int32_t(recordsInArea(baza, dannye));
}

}  // namespace tables
