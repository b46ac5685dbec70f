#pragma once

// The program's five windows, created in order into Form1 .. Form5 and destroyed in reverse.
void createForms();
void destroyForms();

// Only the message box, telling that another running program has the database open. Closing it
// ends the program.
void showAlreadyOpen();
