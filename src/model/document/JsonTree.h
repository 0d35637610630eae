#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <vector>

class JsonNode;

// One JSON object read into values of its own, with the values, strings and numbers Qt's parser
// gives for the same text, but without the copies Qt's form makes of every text: a string is
// converted once, straight from the bytes into the text the document keeps. It reads only the
// plain grammar of JSON; forms Qt's parser reads beyond it (numbers such as ".5", whitespace
// around the object, nesting deeper than the panels file ever needs) are refused, as are keys
// with escapes or that begin with a byte-order mark, and everything Qt's parser refuses, so
// the caller leaves them to Qt's parser.
//
// The keys of the values refer to the bytes they were read from, which must outlive the tree;
// each read() replaces what the last one gave.
class JsonTree {
public:
    // One value, followed by those inside it, in the order written.
    struct Value {
        QJsonValue::Type type = QJsonValue::Null;
        // A number that is whole and fits in 64 bits is held as such, as Qt's form holds it.
        bool isInteger = false;
        // A member whose key comes again later in its object: as in Qt's form, the last counts.
        bool shadowed = false;
        // This value with all those inside it.
        qsizetype span = 1;
        // The elements of an array or the members of an object, shadowed ones included.
        qsizetype count = 0;
        union {
            bool boolean;
            qint64 integer;
            double number = 0;
        };
        // An object member's key: its bytes when it is ASCII, or else its text.
        QLatin1StringView asciiKey;
        QString key;
        QString text;

        bool hasKey(QLatin1StringView name) const { return asciiKey.data() ? asciiKey == name : key == name; }
        QString keyText() const { return asciiKey.data() ? QString(asciiKey) : key; }
        // The first value inside this one, and the value after this one and all inside it.
        const Value* first() const { return this + 1; }
        const Value* next() const { return this + span; }
    };

    // Reads `text`, one object with nothing around it; false when it is refused.
    bool read(QByteArrayView text);
    // The object read last.
    JsonNode root() const;

private:
    std::vector<Value> m_values;
};
