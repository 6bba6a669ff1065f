// What the lab tests over in-memory windows share: the two regions, filling boxes from
// "Text1=20" entries, and the checks of what a press wrote and what a fault said.
#pragma once

#include <QtTest>

#include <string>

#include "regions.h"
#include "shell/shell.h"
#include "ui/fields.h"
#include "ui/guard.h"
#include "ui/memory_form.h"

namespace lab_fixture {

using veltaro::numeric::Region;
using veltaro::ui::MemoryForm;

// "ru" or "ru_RU": comma decimals, no-break-space groups; anything else: en_US.
inline Region RegionNamed(const QString& name) {
  return name.startsWith("ru") ? veltaro::test_regions::kRussian : veltaro::test_regions::kEnglish;
}

// "Text1=20": the box and what the pupil typed into it (or what it already holds).
inline void Fill(MemoryForm& form, const QStringList& boxes) {
  for (const QString& entry : boxes) {
    const auto eq = entry.indexOf('=');
    form.setText(entry.left(eq).toStdString(), entry.mid(eq + 1).toStdString());
  }
}

inline void CheckBoxes(const MemoryForm& form, const QStringList& expected) {
  for (const QString& entry : expected) {
    const QString box = entry.left(entry.indexOf('='));
    QCOMPARE(box + "=" + QString::fromStdString(form.text(box.toStdString())), entry);
  }
}

inline QString AllMessages(const MemoryForm& form) {
  QStringList all;
  for (const std::string& m : form.messages()) all << QString::fromStdString(m);
  return all.join(" | ");
}

// No fault: silence. A fault: one message that names the box in the pupil's words, and the
// focus on that box.
inline void CheckFault(const MemoryForm& form, const QString& faultBox) {
  const QString messages = AllMessages(form);
  if (faultBox.isEmpty()) {
    QVERIFY2(form.messages().empty(), qPrintable(messages));
    return;
  }
  QVERIFY2(form.messages().size() == 1, qPrintable(messages));
  const auto* box = form.desc().find(faultBox.toStdString());
  QVERIFY(box);
  const QString described = QString::fromStdString(std::string(box->description));
  QVERIFY2(messages.contains("«" + described + "»"), qPrintable(messages));
  QCOMPARE(QString::fromStdString(form.focused()), faultBox);
}

// Which fault a table row expects, and the message the guard shows for it at that box (its exact
// words are held by the table of test_fields).
enum class Fault { Format, DivisionByZero, Invalid, Overflow };

inline std::string MessageFor(const MemoryForm& form, Fault fault, const std::string& box) {
  using veltaro::numeric::ArithmeticFault;
  using veltaro::numeric::NumberFormatFault;
  switch (fault) {
    case Fault::Format:
      return veltaro::ui::FaultMessage(form, NumberFormatFault(box));
    case Fault::DivisionByZero:
      return veltaro::ui::FaultMessage(form,
                                       ArithmeticFault(ArithmeticFault::Kind::DivisionByZero, box));
    case Fault::Invalid:
      return veltaro::ui::FaultMessage(form, ArithmeticFault(ArithmeticFault::Kind::Invalid, box));
    case Fault::Overflow:
      break;
  }
  return veltaro::ui::FaultMessage(form, ArithmeticFault(ArithmeticFault::Kind::Overflow, box));
}

}  // namespace lab_fixture

Q_DECLARE_METATYPE(lab_fixture::Fault)
