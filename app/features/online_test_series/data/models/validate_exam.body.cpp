/*
 * Turns the answers of an attempt into the fields of its submission. AnswerData::fromAnswer makes
 * one entry from a question's id and answer list, QuizData gathers the entries, and
 * ValidateExamBody sends them as text inside a string field. QuizData describes the same document
 * twice, as a tree in toJson() and as bytes in toText(), so a change to one has to be made in the
 * other.
 */
#include "validate_exam.body.h"

#include "core/log/log.h"

#include <charconv>

namespace zen::series {

qint64 AnswerData::questionNumber(const std::optional<QString> &id)
{
    if (!id)
        return 0;
    const QString text = id->trimmed();
    bool ok = false;
    // Base 10 is fixed, so "007" gives 7 while "0x1F" and "12.5" fail; a number beyond 64 bits
    // fails too and ends as 0.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) {
        qCCritical(lcState).noquote()
            << QStringLiteral("Question id \"%1\" is not a number; its answer goes as qId 0").arg(*id);
        return 0;
    }
    return value;
}

std::optional<AnswerData> AnswerData::fromAnswer(const std::optional<QString> &id, const QList<QString> &answer)
{
    if (answer.isEmpty())
        return std::nullopt;
    // {"A","C"} becomes "A,C". A list holding one empty string is not empty, so it still yields an
    // entry, with an empty cAnswer.
    return AnswerData{questionNumber(id), answer.size() == 1 ? answer.first() : answer.join(QLatin1Char(','))};
}

Json AnswerData::toJson() const
{
    return JsonWriter().integer("qId", qId).text("cAnswer", cAnswer).take();
}

Json QuizData::toJson() const
{
    // Starting from an explicit array makes an attempt without answers give [] rather than null.
    Json list = Json::array();
    for (const AnswerData &a : data)
        list.push_back(a.toJson());
    Json out = Json::object();
    out["data"] = std::move(list);
    return out;
}

namespace {

// A JSON string as nlohmann's dump() writes it without ASCII escaping.
void appendJsonString(QByteArray &out, const QString &text)
{
    static const char Hex[] = "0123456789abcdef";
    out += '"';
    // Most answers are option letters or figures: plain ASCII without escapes goes straight in,
    // without a UTF-8 copy of the text.
    const qsizetype start = out.size();
    bool plain = true;
    for (const QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\') {
            plain = false;
            break;
        }
        out += char(u);
    }
    if (plain) {
        out += '"';
        return;
    }
    // Drops what the fast path already copied but keeps the opening quote, as start was taken
    // after it. Without this, "5°" would come out as "55°".
    out.truncate(start);
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        // Bytes of multi-byte characters are 0x80 and above; where char is signed they would be
        // negative and pass for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace

QByteArray QuizData::toText() const
{
    QByteArray out;
    out.reserve(16 + data.size() * 32);
    out += "{\"data\":[";
    char number[24];
    bool first = true;
    for (const AnswerData &a : data) {
        if (!first)
            out += ',';
        first = false;
        out += "{\"qId\":";
        // The longest qint64 takes 20 characters, so the buffer can't run out; to_chars writes no
        // terminator, hence the append by length.
        const auto end = std::to_chars(number, number + sizeof number, a.qId).ptr;
        out.append(number, end - number);
        out += ",\"cAnswer\":";
        appendJsonString(out, a.cAnswer);
        out += '}';
    }
    out += "]}";
    return out;
}

Json ValidateExamBody::toJson() const
{
    const QByteArray text = quizarray.toText();
    return JsonWriter().value("quizarray", text.toStdString()).text("quizid", quizid).text("userid", userid).take();
}

} // namespace zen::series
