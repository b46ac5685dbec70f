#pragma once

// The program's five windows, created in order into Form1 .. Form5 and destroyed in reverse.
void createForms();
void destroyForms();
