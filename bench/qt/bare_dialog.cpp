// The least a Qt program does to ask what pelmora asks: QInputDialog::getText
// under the question's title, with the sample's first puzzle as its prompt.
// It reads no file and chooses no font, so bench/first_dialog.sh can time
// pelmora's first box against it.
#include <QApplication>
#include <QInputDialog>
#include <QString>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QInputDialog::getText(nullptr, QStringLiteral("問題だよん - ペルモラ"),
                        QStringLiteral("抜けた一文字は何でしょう?\n\n朝ごはんにパンと○を食べました。"));
}
