#pragma once
#include <string>
#include <vector>

namespace store {

// What a database says about the object named "settings", as read from its
// catalogue and table pragmas.
struct SettingsTableShape {
    struct Column {
        std::string name;
        std::string declaredType;  // as written, "" for none
        bool notNull = false;
        int primaryKey = 0;        // position in the primary key, 0 when not in it
        int hidden = 0;            // table_xinfo: 0 a plain column, 2/3 generated
    };
    struct Index {
        std::string origin;                  // "pk", "u" (a UNIQUE constraint), "c" (CREATE INDEX)
        bool partial = false;
        std::vector<std::string> collations;  // of its key columns
    };
    std::string objectType;  // "table", "view", ... ("" when there is none)
    std::string sql;         // its CREATE statement
    std::vector<Column> columns;
    std::vector<Index> indexes;
    int triggers = 0;
};

// Whether a settings table takes every write the game makes, unchanged:
// exactly the columns key (the one primary key, compared byte for byte), type
// and value, with no declared type that converts what is written (the key
// text or none, the type an integer or none, the value none), a value that
// may be NULL (a NaN is kept as one), no CHECK, no index but the key's, no
// trigger. "" when it does, else the reason it does not.
std::string SettingsTableProblem(const SettingsTableShape& shape);

// The affinity SQLite gives a declared column type: "INTEGER", "TEXT",
// "BLOB" (also for none), "REAL" or "NUMERIC".
std::string ColumnAffinity(const std::string& declaredType);

// Whether a CREATE statement holds the keyword CHECK outside its quoted
// names, strings and comments.
bool HasCheckConstraint(const std::string& sql);

}  // namespace store
