#include "Program.h"
class T : public QObject { Q_OBJECT };
MORVELA_GUI_TEST(T)
#include "test_search.moc"
