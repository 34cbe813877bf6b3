/*
 * Parses the layout text in one pass by recursive descent. The text is cut into lines; an object
 * takes lines until its own "end", calling itself for nested objects, and each property line is
 * handed to a value parser that moves a shared position along the text. The line index serves both
 * as the reading cursor and as the line number in errors. The first error throws, so no partial
 * tree is returned.
 */
#include "platform/window/layout_reader.h"

#include <QStringList>

namespace vcl {
namespace {

class Parser {
public:
    explicit Parser(const QByteArray& text) : lines_(QString::fromUtf8(text).split(QLatin1Char('\n'))) {}

    LayoutObject Document()
    {
        const QString first = NextLine();
        if (first.isNull())
            Fail(QStringLiteral("disposition vide"));
        LayoutObject root = Object(first);
        // Blank lines and comments may still follow the root's "end"; a second root object may
        // not.
        if (!NextLine().isNull())
            Fail(QStringLiteral("texte après la fin de la fenêtre"));
        return root;
    }

private:
    // The next line that holds something, trimmed; a null text at the end.
    QString NextLine()
    {
        // Trimming also drops the carriage return of a CRLF file. Blank lines are skipped, so a
        // null result can only mean the end. A # counts as a comment only at the start of a line:
        // after a value it is unexpected text.
        while (index_ < lines_.size()) {
            const QString line = lines_[index_++].trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                return line;
        }
        return QString();
    }

    // index_ has already moved past the line last read, so it is that line's number counted from
    // 1.
    [[noreturn]] void Fail(const QString& what) const
    {
        throw rtl::EReadError(QStringLiteral("Erreur de lecture de la disposition, ligne %1 : %2").arg(index_).arg(what));
    }

    // The header line has been read by the caller; this consumes the lines after it, up to and
    // including the matching "end".
    LayoutObject Object(const QString& header)
    {
        // object <name>: <class>
        if (!header.startsWith(QLatin1String("object ")))
            Fail(QStringLiteral("« object » attendu"));
        const QString rest = header.mid(7);
        const int colon = rest.indexOf(QLatin1Char(':'));
        // Rejects both a missing colon (-1) and an empty name (0).
        if (colon <= 0)
            Fail(QStringLiteral("« nom: classe » attendu"));
        LayoutObject object;
        object.name = rest.left(colon).trimmed();
        object.className = rest.mid(colon + 1).trimmed();
        // Must be taken before the loop reads on, while index_ still stands for the header line.
        object.line = index_;
        if (!IsName(object.name) || !IsName(object.className))
            Fail(QStringLiteral("nom incorrect"));

        for (;;) {
            const QString line = NextLine();
            if (line.isNull())
                Fail(QStringLiteral("« end » manquant"));
            if (line == QLatin1String("end"))
                return object;
            if (line.startsWith(QLatin1String("object "))) {
                object.children.push_back(Object(line));
                continue;
            }
            // Splits at the first equals sign, so Caption = "a=b" keeps the second one in its
            // text.
            const int equals = line.indexOf(QLatin1Char('='));
            if (equals <= 0)
                Fail(QStringLiteral("« propriété = valeur » attendu"));
            const QString property = line.left(equals).trimmed();
            QString text = line.mid(equals + 1).trimmed();
            int position = 0;
            LayoutValue value = Value(text, position);
            SkipBlanks(text, position);
            // A property holds one value: 5 6 stops after the 5 and fails here, where [5 6]
            // passes.
            if (position != text.size())
                Fail(QStringLiteral("texte inattendu après la valeur"));
            // A repeated property is kept as a further entry, in the order written.
            object.properties.emplace_back(property, std::move(value));
        }
    }

    static bool IsName(const QString& text)
    {
        if (text.isEmpty() || !(text[0].isLetter() || text[0] == QLatin1Char('_')))
            return false;
        for (QChar c : text) {
            if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')))
                return false;
        }
        return true;
    }

    static void SkipBlanks(const QString& text, int& position)
    {
        while (position < text.size() && text[position].isSpace())
            ++position;
    }

    // Reads one value from position and leaves position just past it, which lets lists call it for
    // each item.
    LayoutValue Value(const QString& text, int& position)
    {
        SkipBlanks(text, position);
        if (position >= text.size())
            Fail(QStringLiteral("valeur manquante"));
        const QChar c = text[position];
        if (c == QLatin1Char('"'))
            return LayoutValue::Text(QuotedText(text, position));
        if (c == QLatin1Char('[')) {
            ++position;
            std::vector<LayoutValue> items;
            for (;;) {
                SkipBlanks(text, position);
                if (position < text.size() && text[position] == QLatin1Char(']')) {
                    ++position;
                    return LayoutValue::List(std::move(items));
                }
                // An unclosed list ends here too: at the end of the text the inner call finds no
                // value and throws.
                items.push_back(Value(text, position));
            }
        }
        const int start = position;
        // Stopping at a bracket leaves it for the list loop, so in [80 30] the last word is 30 and
        // not 30].
        while (position < text.size() && !text[position].isSpace() && text[position] != QLatin1Char(']'))
            ++position;
        const QString word = text.mid(start, position - start);
        bool isNumber = false;
        // A number too large for 64 bits fails to convert, then fails as a name because it starts
        // with a digit.
        const long long number = word.toLongLong(&isNumber);
        if (isNumber)
            return LayoutValue::Integer(number);
        if (!IsName(word))
            Fail(QStringLiteral("valeur incorrecte « %1 »").arg(word));
        return LayoutValue::Name(word);
    }

    // Expects position on the opening quote and leaves it after the closing one. A backslash takes
    // the next character as it is, so \" gives a quote and \n gives the letter n.
    QString QuotedText(const QString& text, int& position)
    {
        QString result;
        ++position;
        while (position < text.size()) {
            const QChar c = text[position++];
            if (c == QLatin1Char('"'))
                return result;
            if (c == QLatin1Char('\\')) {
                if (position >= text.size())
                    break;
                result += text[position++];
            } else {
                result += c;
            }
        }
        Fail(QStringLiteral("texte sans guillemet final"));
    }

    QStringList lines_;
    int index_ = 0;
};

}  // namespace

LayoutObject ParseLayout(const QByteArray& text) { return Parser(text).Document(); }

}  // namespace vcl
