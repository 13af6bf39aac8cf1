/*
 * Decides from a table's description alone whether it would store the settings unchanged, and
 * words the first rule it breaks. SettingsTableProblem runs the checks in a fixed order and stops
 * at the first failure; later checks rely on earlier ones, since the three column pointers are
 * used only after they are known to be set. ColumnAffinity judges the declared types and
 * HasCheckConstraint scans the CREATE text. The functions keep no state and open no database.
 */
#include "platform/store/settings_schema.h"

#include <algorithm>
#include <cctype>

namespace store {
namespace {
// The unsigned char parameter matters: toupper is undefined for the negative values a plain char
// can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The result points into the caller's shape and lasts only as long as its columns do.
const SettingsTableShape::Column* FindColumn(const SettingsTableShape& shape, const std::string& name) {
    for (const auto& c : shape.columns)
        if (Upper(c.name) == Upper(name)) return &c;
    return nullptr;
}
}  // namespace

std::string ColumnAffinity(const std::string& declaredType) {
    // SQLite's own rules, in their order.
    const std::string t = Upper(declaredType);
    // The order decides mixed names: "FLOATING POINT" holds INT inside POINT, so it is INTEGER and
    // never reaches the REAL test.
    if (t.find("INT") != std::string::npos) return "INTEGER";
    if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos || t.find("TEXT") != std::string::npos)
        return "TEXT";
    if (t.empty() || t.find("BLOB") != std::string::npos) return "BLOB";
    if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos || t.find("DOUB") != std::string::npos)
        return "REAL";
    return "NUMERIC";
}

bool HasCheckConstraint(const std::string& sql) {
    size_t i = 0;
    const size_t n = sql.size();
    // Moves i just past the next end mark, or to n when there is none, so unterminated text ends
    // the scan.
    auto skipTo = [&](const char* end) {
        const size_t at = sql.find(end, i);
        i = at == std::string::npos ? n : at + std::char_traits<char>::length(end);
    };
    while (i < n) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // A doubled quote inside is one quote: the scan simply goes on past it.
            const char quote[2] = {c, 0};
            // Without this step the search would find the opening quote itself and stop there.
            ++i;
            skipTo(quote);
        } else if (c == '[') {
            ++i;
            skipTo("]");
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            skipTo("\n");
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            i += 2;
            skipTo("*/");
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            // Whole words are compared, so a column named check_sum or CHECKED does not count.
            const size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_')) ++i;
            if (Upper(sql.substr(start, i - start)) == "CHECK") return true;
        } else {
            ++i;
        }
    }
    return false;
}

std::string SettingsTableProblem(const SettingsTableShape& shape) {
    if (shape.objectType != "table") return "\"settings\" is a " + shape.objectType + ", not a table";
    const auto* key = FindColumn(shape, "key");
    const auto* type = FindColumn(shape, "type");
    const auto* value = FindColumn(shape, "value");
    // Three columns with three different names found leave no room for a fourth.
    if (shape.columns.size() != 3 || !key || !type || !value)
        return "the settings table does not have exactly the columns key, type and value";
    for (const auto& c : shape.columns)
        if (c.hidden != 0) return "the settings column " + c.name + " is computed, not stored";
    // A key over (key, type) gives type position 2 and is refused here.
    if (key->primaryKey != 1 || type->primaryKey != 0 || value->primaryKey != 0)
        return "the settings table's primary key is not its key column alone";
    const std::string keyAffinity = ColumnAffinity(key->declaredType);
    const std::string typeAffinity = ColumnAffinity(type->declaredType);
    // A number affinity would turn the key "007" into 7.
    if (keyAffinity != "TEXT" && keyAffinity != "BLOB") return "the settings key is declared " + key->declaredType;
    if (typeAffinity != "INTEGER" && typeAffinity != "BLOB") return "the settings type is declared " + type->declaredType;
    if (ColumnAffinity(value->declaredType) != "BLOB")
        return "the settings value is declared " + value->declaredType + ", which converts what is written";
    if (value->notNull) return "the settings value may not be NULL";
    if (HasCheckConstraint(shape.sql)) return "the settings table has a CHECK constraint";
    for (const auto& index : shape.indexes) {
        // A UNIQUE index on value, for example, would refuse a second setting with the same value.
        if (index.origin != "pk" || index.partial) return "the settings table has an index besides its key's";
        // Under NOCASE the keys "Best" and "best" would be one row.
        for (const auto& collation : index.collations)
            if (Upper(collation) != "BINARY") return "the settings key is compared by " + collation;
    }
    if (shape.triggers != 0) return "the settings table has a trigger, which could change or refuse the game's writes";
    return {};
}

}  // namespace store
