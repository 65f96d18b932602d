// ペルモラ: one quiz on a Japanese sentence per start.
#include <clocale>

#include "app/quiz.h"
#include "platform/qt_platform.h"

int main() {
  std::setlocale(LC_ALL, "");
  pelmora::QtPlatform platform;
  pelmora::frmPelmora form(platform);
  form.Form_Load();
}
