#pragma once
// What the table tests share: a scratch folder and a small table built field by field.
#include "platform/os/files.h"
#include "tables/dbf.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-tables-XXXXXX").string();
        path_ = std::string(::mkdtemp(pattern.data())) + "/";
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Path of a file inside the folder.
    std::string operator/(const std::string& name) const { return path_ + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A table of the given field list text with one record per row of UTF-8 values, written through
// the engine and read back.
inline void makeTable(const std::string& path, const std::string& spisokPolej,
                      const std::vector<std::vector<std::string>>& rows, TBaza& baza,
                      std::string& dannye)
{
    sozdanieBazy(path, spisokPolej, 0);
    chtenieBazy(path, baza, dannye);
    for (const auto& row : rows) {
        dobavlenieZapisi(baza, dannye);
        for (size_t c = 0; c < row.size(); ++c)
            izmeneniePolja(baza, baza.kolZapisej, static_cast<int32_t>(c + 1), row[c], dannye);
    }
}
