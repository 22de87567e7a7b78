/*
 * Fills a message box with the version, the purpose, the licence notes and the licence text, then
 * blocks until the user closes it. The notes depend on the platform the program is built for, and
 * the licence is read from the program's Qt resources each time the box is shown.
 */
#include "about_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMessageBox>

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// The program's own licence, the one text every copy must carry in full.
QString LicenceText() {
  QFile file(u":/licence/LICENSE"_s);
  // A text that cannot be opened gives an empty string, and the box then has no details to unfold.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the program is built with and under which terms, where the texts are.
QString BuiltWith() {
  // The version of the Qt library running now, which may differ from the one compiled against.
  const QString qt = QString::fromLatin1(qVersion());
#ifdef Q_OS_WIN
  return u"Распространяется по лицензии MIT. Использует Qt %1 — свободную библиотеку под "
         u"лицензией GNU LGPL версии 3 (её русские тексты — под GNU GPL версии 3 с исключением "
         u"The Qt Company) — и библиотеки времени выполнения mingw-w64 и GCC.\n\n"
         u"Тексты лицензий, а также где взять исходный код Qt, как он собран и как заменить "
         u"его библиотеки своими, — в папке «licenses» рядом с программой."_s.arg(qt);
#else
  return u"Распространяется по лицензии MIT. Использует Qt %1 — свободную библиотеку под "
         u"лицензией GNU LGPL версии 3 (её русские тексты — под GNU GPL версии 3 с исключением "
         u"The Qt Company), установленную в системе вместе с текстами своих лицензий."_s.arg(qt);
#endif
}

}  // namespace

void ShowAboutBox(QWidget* parent) {
  QMessageBox box(parent);
  box.setObjectName(u"AboutBox"_s);
  box.setWindowTitle(u"О программе"_s);
  // Keeps the texts from being taken for markup, so their line breaks show as written.
  box.setTextFormat(Qt::PlainText);
  box.setText(u"Tolvenar %1"_s.arg(QCoreApplication::applicationVersion()));
  box.setInformativeText(u"Программа расчета стоимости одного использования оружия при "
                         u"ремонте.\n\n"_s + BuiltWith());
  box.setDetailedText(LicenceText());
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) box.setIconPixmap(icon.pixmap(64, 64));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // The button exists only once setStandardButtons has made it, so its label is set after that.
  box.button(QMessageBox::Ok)->setText(u"OK"_s);
  box.exec();
}

}  // namespace ui
