// Resource identifiers shared by resources.rc and the program's code.
// Plain #defines only: the resource compiler reads this file too.
#ifndef GRYVEL_RESOURCE_IDS_H
#define GRYVEL_RESOURCE_IDS_H

// Application icon (the first icon resource is the one the shell shows).
#define IDI_APP 1

// Background pictures, one per window. The feature windows keep their form numbers.
#define IDB_SPLASH 100   // frmSplash, 300 x 272, 24-bit
#define IDB_WELCOME 101  // Form1, 220 x 220
#define IDB_FORM3 103    // AFK machine, 300 x 384
#define IDB_FORM4 104    // chat link idle, 218 x 215
#define IDB_FORM5 105    // regular scroll idle, 217 x 197
#define IDB_FORM6 106    // advertise idle, 218 x 196
#define IDB_FORM7 107    // request idle, 240 x 260
#define IDB_FORM8 108    // chat recorder idle, 300 x 300

#endif
