// Amounts of money on the purchase road: what a text reads as, how sums and differences come out
// and how they are written (the one text a screen shows and a request carries).
#include "core/util/money.util.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <optional>

using namespace zen;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;
// QTest columns and QFETCH look up a cell's type in Qt's meta-type system, which has to know these
// two optional types before the tables can hold them.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(std::optional<double>)

class TestMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<OptText>("input");
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<QString>("written");

        // The parameter types do the converting: a QString or std::nullopt becomes an OptText, an
        // int becomes a qint64. QTest wants the streamed type to be the type of the column, so the
        // bare literals of the rows could not be streamed directly.
        auto row = [](const char *name, OptText input, qint64 paise, const QString &written) {
            QTest::newRow(name) << input << paise << written;
        };
        // 500 reads as 50000 paise. The written text keeps at least one decimal but drops a zero
        // in the second place, so 19950 comes out as 199.5 and 8991 as 89.91.
        row("whole", u"500"_s, 50000, u"500.0"_s);
        row("one decimal", u"12.5"_s, 1250, u"12.5"_s);
        row("two decimals", u"89.91"_s, 8991, u"89.91"_s);
        row("a tenth", u"0.3"_s, 30, u"0.3"_s);
        row("white space around", u" 199.50 "_s, 19950, u"199.5"_s);
        row("tab and line break around", u"\t250\n"_s, 25000, u"250.0"_s);
        row("empty", u""_s, 0, u"0.0"_s);
        row("blank", u"   "_s, 0, u"0.0"_s);
        row("absent", std::nullopt, 0, u"0.0"_s);
        row("not a number", u"abc"_s, 0, u"0.0"_s);
        // A text has to be a number as a whole: the leading 12 is not used, and the result is 0,
        // the same as for an absent text.
        row("digits then letters", u"12abc"_s, 0, u"0.0"_s);
        row("a thousands separator", u"1,000"_s, 0, u"0.0"_s);
        row("hexadecimal", u"0x10"_s, 0, u"0.0"_s);
        row("an exponent", u"1e3"_s, 100000, u"1000.0"_s);
        row("a negative exponent", u"25e-1"_s, 250, u"2.5"_s);
        row("an exponent without digits", u"1e"_s, 0, u"0.0"_s);
        row("a plus sign", u"+7"_s, 700, u"7.0"_s);
        row("no whole part", u".5"_s, 50, u"0.5"_s);
        row("no fraction digits", u"5."_s, 500, u"5.0"_s);
        row("a point alone", u"."_s, 0, u"0.0"_s);
        // The double nearest to 1.005 lies slightly below it, so scaling that double by 100 and
        // rounding would give 100. The expected 101 follows the decimal digits: 100.5 paise rounds
        // up, while 1.00499 is 100.499 paise and stays at 100.
        row("a half paisa rounds up", u"1.005"_s, 101, u"1.01"_s);
        row("just below a half paisa", u"1.00499"_s, 100, u"1.0"_s);
        row("another half below its double", u"2.675"_s, 268, u"2.68"_s);
        row("a half paisa alone", u"0.005"_s, 1, u"0.01"_s);
        row("a tenth of a paisa", u"0.0009"_s, 0, u"0.0"_s);
        row("nine tenths of a paisa", u"0.009"_s, 1, u"0.01"_s);
        // Reading keeps the sign, so -5 is -500 paise; it is the writing that stops at 0.0. The
        // sum -5 + 50 in the next table depends on this.
        row("negative", u"-5"_s, -500, u"0.0"_s);
        row("a negative half rounds away from zero", u"-1.005"_s, -101, u"0.0"_s);
        row("NaN", u"NaN"_s, 0, u"0.0"_s);
        row("Infinity", u"Infinity"_s, 0, u"0.0"_s);
        row("minus Infinity", u"-Infinity"_s, 0, u"0.0"_s);
        row("the largest amount", u"100000000000"_s, money::MaxPaise, u"100000000000.0"_s);
        // One paisa over the limit gives 0. The amount is not cut down to MaxPaise.
        row("a paisa above the largest amount", u"100000000000.01"_s, 0, u"0.0"_s);
        row("a huge number", u"1e20"_s, 0, u"0.0"_s);
        // The exponent has more digits than a 32-bit int can hold. It must not wrap round into an
        // ordinary exponent, whichever its sign.
        row("a huge exponent", u"1e999999999999"_s, 0, u"0.0"_s);
        row("a tiny number", u"1e-999999999999"_s, 0, u"0.0"_s);
        // The number of digits is no ground for refusal: this text has more of them than a qint64
        // can hold, yet its value is only 1250 paise.
        row("many leading zeros", u"000000000000000000000012.50"_s, 1250, u"12.5"_s);
        row("many trailing decimals", u"12.3400000000000000000000000001"_s, 1234, u"12.34"_s);
    }
    void reading()
    {
        QFETCH(OptText, input);
        QFETCH(qint64, paise);
        QFETCH(QString, written);
        QCOMPARE(money::fromText(input), paise);
        QCOMPARE(money::text(money::fromText(input)), written);
    }

    // Sums and differences in paise, written once: the amount payable, the final price.
    void arithmetic_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("written");

        QTest::newRow("500 - 50") << u"500"_s << u"-"_s << u"50"_s << u"450.0"_s;
        // In whole paise this is 9990 - 999 = 8991, with no binary fraction to leave a stray digit
        // in the written text.
        QTest::newRow("99.9 - 9.99") << u"99.9"_s << u"-"_s << u"9.99"_s << u"89.91"_s;
        QTest::newRow("0.1 + 0.2") << u"0.1"_s << u"+"_s << u"0.2"_s << u"0.3"_s;
        QTest::newRow("250 + 50") << u"250"_s << u"+"_s << u"50"_s << u"300.0"_s;
        QTest::newRow("'' + 50") << u""_s << u"+"_s << u"50"_s << u"50.0"_s;
        QTest::newRow("abc + 50") << u"abc"_s << u"+"_s << u"50"_s << u"50.0"_s;
        QTest::newRow("99.9 + 0") << u"99.9"_s << u"+"_s << u"0"_s << u"99.9"_s;
        QTest::newRow("-5 + 50") << u"-5"_s << u"+"_s << u"50"_s << u"45.0"_s;
        QTest::newRow("a discount above the price") << u"500"_s << u"-"_s << u"600"_s << u"0.0"_s;
        QTest::newRow("a discount equal to the price") << u"500"_s << u"-"_s << u"500.00"_s << u"0.0"_s;
        QTest::newRow("NaN + 50") << u"NaN"_s << u"+"_s << u"50"_s << u"50.0"_s;
        // The price is over the limit and reads as 0, so the difference is -5000 paise, written as
        // 0.0.
        QTest::newRow("a huge price - 50") << u"1e20"_s << u"-"_s << u"50"_s << u"0.0"_s;
        // The limit holds for reading, not for results: the sum is twice MaxPaise and is still
        // written in full.
        QTest::newRow("the largest amounts added")
            << u"100000000000"_s << u"+"_s << u"100000000000"_s << u"200000000000.0"_s;
    }
    void arithmetic()
    {
        QFETCH(QString, a);
        QFETCH(QString, op);
        QFETCH(QString, b);
        QFETCH(QString, written);
        const money::Paise x = money::fromText(a);
        const money::Paise y = money::fromText(b);
        // Whatever is not a plus subtracts, so a new row may use only + or - as its op.
        QCOMPARE(money::text(op == "+"_L1 ? x + y : x - y), written);
    }

    // The discount's "price" arrives as a JSON real.
    void reals_data()
    {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<qint64>("paise");

        QTest::newRow("whole") << std::optional(50.0) << qint64(5000);
        QTest::newRow("a tenth") << std::optional(49.9) << qint64(4990);
        // The double passed here is already a little under 1.005, and the result must still agree
        // with the text "1.005". In the next row the sum is slightly above 0.3 and has to come
        // back to 30.
        QTest::newRow("1.005 as its double") << std::optional(1.005) << qint64(101);
        QTest::newRow("0.1 + 0.2 as a double") << std::optional(0.1 + 0.2) << qint64(30);
        QTest::newRow("negative") << std::optional(-5.0) << qint64(-500);
        QTest::newRow("absent") << std::optional<double>() << qint64(0);
        // Casting NaN, an infinity or a double out of range to an integer is undefined in C++, so
        // such values have to become 0 before any cast.
        QTest::newRow("NaN") << std::optional(std::numeric_limits<double>::quiet_NaN()) << qint64(0);
        QTest::newRow("Infinity") << std::optional(std::numeric_limits<double>::infinity()) << qint64(0);
        QTest::newRow("huge") << std::optional(1e300) << qint64(0);
        QTest::newRow("tiny") << std::optional(1e-300) << qint64(0);
    }
    void reals()
    {
        QFETCH(std::optional<double>, value);
        QFETCH(qint64, paise);
        QCOMPARE(money::fromReal(value), paise);
    }

    void priceMinusDiscountReply()
    {
        // A discount reply of 600 on a price of 500 never makes a negative final price.
        QCOMPARE(money::text(money::fromText(u"500"_s) - money::fromReal(600.0)), u"0.0"_s);
        // 50000 - 5000 = 45000 paise: an ordinary discount goes through the same mix of a text
        // price and a real discount.
        QCOMPARE(money::text(money::fromText(u"500"_s) - money::fromReal(50.0)), u"450.0"_s);
        QCOMPARE(money::text(money::fromReal(50.0)), u"50.0"_s);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
