// What a screen reader is given to say: numbers in exponent form as Russian words with their
// signs, and spoken names in which every symbol is a Russian letter name.
#include <QtTest>

#include <QRegularExpression>
#include <map>
#include <set>

#include "numeric/number.h"
#include "qt/from_utf8.h"
#include "shell/shell.h"
#include "ui/spoken.h"

#include "lab_fixture.h"

using lab_fixture::RegionNamed;
using veltaro::ui::Control;
using veltaro::ui::Kind;
using veltaro::ui::SpokenNumber;
using veltaro::ui::WindowId;
using veltaro::ui::qt::Q;

class TestSpoken : public QObject {
  Q_OBJECT

 private slots:
  void numberWritten_data();
  void numberWritten();
  void textAsIs_data();
  void textAsIs();
  void powers_data();
  void powers();
  void symbolsAsLetterNames_data();
  void symbolsAsLetterNames();
  void oneLetterForOneSymbol_data();
  void oneLetterForOneSymbol();
};

// Results as the labs write them, said in the region the pupil sees them in.
void TestSpoken::numberWritten_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("spoken");

  const QString ru = "ru", en = "en";
  QTest::newRow("Lab 1 cubic metres, ru") << ru << 53.0 / 1e6 << "5,3E-05"
                                          << "5,3 умножить на 10 в минус пятой степени";
  QTest::newRow("Lab 1 cubic metres, en") << en << 53.0 / 1e6 << "5.3E-05"
                                          << "5.3 умножить на 10 в минус пятой степени";
  QTest::newRow("2,5E-05") << ru << 2.5e-5 << "2,5E-05"
                           << "2,5 умножить на 10 в минус пятой степени";
  QTest::newRow("2.5E-05") << en << 2.5e-5 << "2.5E-05"
                           << "2.5 умножить на 10 в минус пятой степени";
  QTest::newRow("1E+15, ru") << ru << 1e15 << "1E+15"
                             << "1 умножить на 10 в пятнадцатой степени";
  QTest::newRow("1E+15, en") << en << 1e15 << "1E+15"
                             << "1 умножить на 10 в пятнадцатой степени";
  QTest::newRow("negative mantissa, negative power, ru")
      << ru << -3e-7 << "-3E-07"
      << "минус 3 умножить на 10 в минус седьмой степени";
  QTest::newRow("negative mantissa, negative power, en")
      << en << -3e-7 << "-3E-07"
      << "минус 3 умножить на 10 в минус седьмой степени";
  QTest::newRow("negative mantissa, positive power")
      << ru << -1.5e20 << "-1,5E+20"
      << "минус 1,5 умножить на 10 в двадцатой степени";
  QTest::newRow("largest double") << ru << 1.7976931348623157e308 << "1,79769313486232E+308"
                                  << "1,79769313486232 умножить на 10 в триста восьмой степени";
  QTest::newRow("smallest subnormal")
      << en << 4.9406564584124654e-324 << "4.94065645841247E-324"
      << "4.94065645841247 умножить на 10 в минус триста двадцать четвёртой степени";
  // No exponent: the number reads well as it stands.
  QTest::newRow("plain decimal") << ru << 2.7 << "2,7"
                                 << "2,7";
  QTest::newRow("plain negative") << ru << -0.0001 << "-0,0001"
                                  << "-0,0001";
  QTest::newRow("plain large") << en << 1e14 << "100000000000000"
                               << "100000000000000";
}

void TestSpoken::numberWritten() {
  QFETCH(QString, region);
  QFETCH(double, value);
  QFETCH(QString, shown);
  QFETCH(QString, spoken);
  const auto r = RegionNamed(region);
  const std::string text = veltaro::numeric::NumberText(value, r);
  QCOMPARE(QString::fromStdString(text), shown);
  QCOMPARE(QString::fromStdString(SpokenNumber(text, r)), spoken);
}

// What a pupil typed that is not a whole number in exponent form, or not in the region's
// notation, is given to the voice as it is.
void TestSpoken::textAsIs_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("typed small e") << "ru"
                                 << "5e-5"
                                 << "5 умножить на 10 в минус пятой степени";
  QTest::newRow("power without sign") << "ru"
                                      << "2E3"
                                      << "2 умножить на 10 в третьей степени";
  QTest::newRow("plus sign dropped") << "en"
                                     << "+2E+03"
                                     << "2 умножить на 10 в третьей степени";
  QTest::newRow("power zero has no sign") << "ru"
                                          << "7E-0"
                                          << "7 умножить на 10 в нулевой степени";
  for (const char* text : {"", "E5", "5E", "5E-", "5,E3", ",5E3", "5,3E-05 м", " 5E3", "5E3.",
                           "5EE3", "1E+1000", "abc", "V", "-"})
    QTest::newRow(text) << "ru" << text << text;
  QTest::newRow("point in a comma region") << "ru"
                                           << "5.3E-05"
                                           << "5.3E-05";
  QTest::newRow("comma in a point region") << "en"
                                           << "5,3E-05"
                                           << "5,3E-05";
}

void TestSpoken::textAsIs() {
  QFETCH(QString, region);
  QFETCH(QString, text);
  QFETCH(QString, spoken);
  QCOMPARE(QString::fromStdString(SpokenNumber(text.toStdString(), RegionNamed(region))), spoken);
}

// The grammar of the power: only the last word is an ordinal, in the case «в … степени» needs.
void TestSpoken::powers_data() {
  QTest::addColumn<int>("power");
  QTest::addColumn<QString>("words");
  const std::pair<int, const char*> rows[] = {
      {1, "первой"},
      {2, "второй"},
      {3, "третьей"},
      {4, "четвёртой"},
      {5, "пятой"},
      {6, "шестой"},
      {7, "седьмой"},
      {8, "восьмой"},
      {9, "девятой"},
      {10, "десятой"},
      {11, "одиннадцатой"},
      {12, "двенадцатой"},
      {13, "тринадцатой"},
      {14, "четырнадцатой"},
      {15, "пятнадцатой"},
      {16, "шестнадцатой"},
      {17, "семнадцатой"},
      {18, "восемнадцатой"},
      {19, "девятнадцатой"},
      {20, "двадцатой"},
      {21, "двадцать первой"},
      {23, "двадцать третьей"},
      {30, "тридцатой"},
      {40, "сороковой"},
      {42, "сорок второй"},
      {50, "пятидесятой"},
      {67, "шестьдесят седьмой"},
      {70, "семидесятой"},
      {80, "восьмидесятой"},
      {90, "девяностой"},
      {99, "девяносто девятой"},
      {100, "сотой"},
      {101, "сто первой"},
      {111, "сто одиннадцатой"},
      {120, "сто двадцатой"},
      {200, "двухсотой"},
      {215, "двести пятнадцатой"},
      {300, "трёхсотой"},
      {307, "триста седьмой"},
      {400, "четырёхсотой"},
      {500, "пятисотой"},
      {999, "девятьсот девяносто девятой"},
  };
  for (const auto& [power, words] : rows)
    QTest::newRow(qPrintable(QString::number(power))) << power << words;
}

void TestSpoken::powers() {
  QFETCH(int, power);
  QFETCH(QString, words);
  const auto r = RegionNamed("ru");
  const QString plus = QString::fromStdString(SpokenNumber("1E+" + std::to_string(power), r));
  QCOMPARE(plus, "1 умножить на 10 в " + words + " степени");
  const QString minus = QString::fromStdString(SpokenNumber("1E-" + std::to_string(power), r));
  QCOMPARE(minus, "1 умножить на 10 в минус " + words + " степени");
}

// The rule for spoken names. A voice reads a Latin letter as an English letter name (P as «пи»,
// heard as π), and a lone Cyrillic capital by its alphabet name («Р» as «эр»), so neither says
// the symbol a physics teacher says aloud. Every symbol is therefore written as the letter name
// a Russian teacher uses («пэ», «аш», «ро», «вэ один»): a spoken name has no Latin or Greek
// letter at all, and each word of one or two letters is a Russian word or such a letter name.
// Whatever a screen reader says for a control falls under it: the name of a box and of a
// verdict label, and the description of a button.
void TestSpoken::symbolsAsLetterNames_data() {
  QTest::addColumn<QString>("spoken");
  for (int k = 0; k < veltaro::shell::kWindowCount; ++k) {
    const auto& desc = veltaro::shell::DescOf(static_cast<WindowId>(k));
    for (const Control& c : desc.controls) {
      std::string_view spoken;
      if (c.kind == Kind::TextBox) spoken = c.spokenName.empty() ? c.description : c.spokenName;
      if (c.kind == Kind::Label) spoken = c.spokenName;
      if (c.kind == Kind::Button) spoken = c.accessibleDescription;
      if (spoken.empty()) continue;
      QTest::newRow(qPrintable(Q(desc.name) + ' ' + Q(c.name))) << Q(spoken);
    }
  }
}

void TestSpoken::symbolsAsLetterNames() {
  QFETCH(QString, spoken);
  static const QRegularExpression foreign(QStringLiteral("[A-Za-z\\x{0370}-\\x{03FF}]"));
  QVERIFY2(!foreign.match(spoken).hasMatch(), qPrintable(spoken));
  static const std::set<QString> kShortWords{
      // words
      "в", "с", "у", "на", "и", "к", "о", "по", "за", "до", "не", "во", "от", "из",
      // the letter names of the symbols the labs use
      "а", "аш", "вэ", "дэ", "зэ", "эл", "эль", "эм", "эн", "пэ", "ро", "эс", "тэ", "эф", "эр"};
  static const QRegularExpression word(QStringLiteral("[а-яёА-ЯЁ]+"));
  for (auto it = word.globalMatch(spoken); it.hasNext();) {
    const QString w = it.next().captured();
    if (w.size() <= 2)
      QVERIFY2(kShortWords.count(w.toLower()) && w == w.toLower(),
               qPrintable(QString("«%1» in «%2»").arg(w, spoken)));
  }
}

// A symbol written with a Latin letter in one place and with its Cyrillic look-alike in another
// looks the same on screen but is two symbols to a screen reader's voice and to a search. In
// the words the program gives each control (what a box holds, its spoken name, what a button
// does) one window writes each symbol in one alphabet.
void TestSpoken::oneLetterForOneSymbol_data() {
  QTest::addColumn<int>("window");
  for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
    QTest::newRow(veltaro::shell::DescOf(static_cast<WindowId>(k)).name.data()) << k;
}

void TestSpoken::oneLetterForOneSymbol() {
  QFETCH(int, window);
  const auto& desc = veltaro::shell::DescOf(static_cast<WindowId>(window));
  // Latin letters and the Cyrillic ones drawn the same.
  const QString latin = "ABCEHKMOPTXaceopxy", cyrillic = "АВСЕНКМОРТХасеорху";
  const auto fold = [&](QString symbol) {
    for (veltaro::ui::qt::QtSize i = 0; i < latin.size(); ++i)
      symbol.replace(latin[i], cyrillic[i]);
    return symbol;
  };
  // A symbol is a short run of letters, with the digits of its index dropped: M1 and М2 are
  // both M.
  static const QRegularExpression symbol(QStringLiteral("\\b([A-Za-zА-Яа-яЁё]{1,3})\\d*\\b"),
                                         QRegularExpression::UseUnicodePropertiesOption);
  std::map<QString, std::pair<QString, QString>> seen;  // folded -> as written, where
  for (const Control& c : desc.controls) {
    for (const std::string_view text : {c.description, c.spokenName, c.accessibleDescription}) {
      for (auto it = symbol.globalMatch(Q(text)); it.hasNext();) {
        const QString written = it.next().captured(1);
        const auto [at, fresh] = seen.try_emplace(fold(written), written, Q(c.name));
        QVERIFY2(fresh || at->second.first == written,
                 qPrintable(QString("«%1» in %2, «%3» in %4")
                                .arg(at->second.first, at->second.second, written, Q(c.name))));
      }
    }
  }
}

QTEST_APPLESS_MAIN(TestSpoken)
#include "test_spoken.moc"
