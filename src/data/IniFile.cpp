/*
 * Keeps an INI file as a vector of lines in file order, each tagged with the section it sits in,
 * so that save can write back every line it did not parse. load fills the vector, and value,
 * contains, setValue and remove work on it in memory through find. Nothing reaches the disk until
 * save rewrites the whole file. Lookups ignore case, and the first matching key line wins.
 */
#include "data/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace data {

namespace {

// Hand-edited files may spell a name in another case, as Windows' own INI reader allows.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

void IniFile::load()
{
    // Cleared first, so a file that cannot be opened leaves nothing of an earlier load.
    m_lines.clear();
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // A UTF-8 byte order mark is dropped so it does not stick to the first header or key.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList texts = QString::fromUtf8(bytes).split(u'\n');
    // Example: "a=1\n" splits into "a=1" and "", and only "a=1" is kept.
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();   // the end of the last line, not an empty line

    QString section;
    for (QString text : texts) {
        // Windows line ends leave a carriage return after the split on \n.
        if (text.endsWith(u'\r'))
            text.chop(1);
        const QString trimmed = text.trimmed();
        Line line;
        // Lines above the first header get an empty section.
        line.section = section;
        line.raw = text;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Example: "[ view ]" gives the section "view", and the header line takes its own new
            // section.
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.section = section;
            line.header = true;
        } else if (!trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            const qsizetype eq = trimmed.indexOf(u'=');
            // eq > 0 means the key is never empty; "=x" stays a raw line with no key.
            if (eq > 0) {
                line.key = trimmed.left(eq).trimmed();
                line.value = trimmed.mid(eq + 1).trimmed();
            }
        }
        m_lines.push_back(std::move(line));
    }
}

bool IniFile::save() const
{
    if (m_path.isEmpty())
        return false;
    QString text;
    for (const Line& line : m_lines) {
        // Key lines are rebuilt, so "a = 1" is saved as "a=1". Every line ends in \n, so a file
        // with CRLF line ends is saved with LF.
        if (!line.key.isEmpty())
            text += line.key + u'=' + line.value;
        else
            text += line.raw;
        text += u'\n';
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write cancels, and the old file stays as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qsizetype IniFile::find(const QString& section, const QString& key) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // Headers, comments and blank lines have no key and never match.
        if (!line.key.isEmpty() && sameName(line.key, key) && sameName(line.section, section))
            return qsizetype(i);
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const qsizetype i = find(section, key);
    return i < 0 ? defaultValue : m_lines[size_t(i)].value;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return find(section, key) >= 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString k = key.trimmed();
    // Such keys could not be read back as the same key, so they are ignored without error.
    if (k.isEmpty() || k.contains(u'=') || k.contains(u'\n'))
        return;
    // No escaping in this format: a line break would split the entry.
    QString v = value;
    // Example: "a\r\nb" becomes "a  b".
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    v = v.trimmed();

    const qsizetype i = find(section, k);
    if (i >= 0) {
        // Only the first match changes; later duplicates keep their values.
        m_lines[size_t(i)].value = v;
        return;
    }
    Line entry;
    entry.section = section;
    entry.key = k;
    entry.value = v;

    // After the last entry (or header) of the section, ahead of the blank lines that close it.
    qsizetype last = -1;
    for (size_t j = 0; j < m_lines.size(); ++j) {
        const Line& line = m_lines[j];
        // With a repeated header, the last line of its last occurrence counts.
        if (sameName(line.section, section) && (line.header || !line.key.isEmpty()))
            last = qsizetype(j);
    }
    if (last >= 0) {
        m_lines.insert(m_lines.begin() + last + 1, std::move(entry));
        return;
    }
    // No line of this section exists yet.
    if (section.isEmpty()) {
        // Entries outside any section belong before the first header.
        m_lines.insert(m_lines.begin(), std::move(entry));
        return;
    }
    // A blank line ahead of a new section, as people write them by hand.
    if (!m_lines.empty()) {
        const Line& back = m_lines.back();
        // A separator is added only when the last line is not already blank; it keeps the previous
        // section.
        if (back.header || !back.key.isEmpty() || !back.raw.trimmed().isEmpty())
            m_lines.push_back(Line{back.section, {}, {}, {}, false});
    }
    Line header;
    header.section = section;
    // save writes headers from raw, since they have no key.
    header.raw = u'[' + section + u']';
    header.header = true;
    m_lines.push_back(std::move(header));
    m_lines.push_back(std::move(entry));
}

void IniFile::remove(const QString& section, const QString& key)
{
    // Every matching line goes, duplicates included, unlike setValue, which changes only the
    // first.
    std::erase_if(m_lines, [&](const Line& line) {
        return !line.key.isEmpty() && sameName(line.key, key) && sameName(line.section, section);
    });
}

}  // namespace data
