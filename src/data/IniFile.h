#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

// A small INI file kept as UTF-8 text, readable and editable by hand: "[section]" lines and
// "key=value" lines. Sections and keys keep their order and their Chinese names; lines the program
// does not know are kept as they are.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QString path);

    // Reads the file; a missing or unreadable file reads as empty (every key takes its default).
    void load();
    // Writes the whole file at once (a temporary file renamed over the old one). False on failure.
    bool save() const;

    QString path() const { return m_path; }
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);

private:
    struct Line {
        QString section;   // the section the line belongs to
        QString key;       // empty for section headers, comments and blank lines
        QString value;
        QString raw;       // the line as read, for lines that are not key=value
        bool header = false;
    };
    qsizetype find(const QString& section, const QString& key) const;

    QString m_path;
    std::vector<Line> m_lines;
};

}  // namespace data
