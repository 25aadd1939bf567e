// Ids of the clock's menu, settings dialog and their items, shared by the
// templates and the code that handles their commands and controls.
#pragma once

// Resource ids.
#define ID_CLOCK_MENU 1000
#define ID_CLOCK_DIALOG 1000

// Pop-up menu items.
#define IDM_HOST_SETTINGS 1001
#define IDM_CLOCK_SETTINGS 1002
#define IDM_HOST_EXIT 1003

// Posted by the clock window to itself to open the settings dialog.
#define CMD_CLOCK_SETTINGS 100

// Settings dialog controls. A radio button's id is its group box's id plus
// the value it stands for; the check box of appearance bit n is 1061 + n.
#define DID_RESTORE 1001
#define DID_HELP 1002
#define DID_CLOSE 1003
#define DID_COLOR_GROUP 1010
#define DID_BACKCOLOR_LABEL 1011
#define DID_FORECOLOR_LABEL 1012
#define DID_BACKCOLOR 1013
#define DID_FORECOLOR 1014
#define DID_SCALE_GROUP 1020
#define DID_SCALE_SLIDER 1021
#define DID_SCALE_ENTRY 1022
#define DID_PERCENT_LABEL 1023
#define DID_HALIGN_GROUP 1030
#define DID_HALIGN_LEFT 1031
#define DID_HALIGN_CENTER 1032
#define DID_HALIGN_RIGHT 1033
#define DID_VALIGN_GROUP 1040
#define DID_VALIGN_BOTTOM 1041
#define DID_VALIGN_CENTER 1042
#define DID_VALIGN_TOP 1043
#define DID_TYPE_GROUP 1050
#define DID_TYPE_CLOCK 1051
#define DID_TYPE_UPTIME 1052
#define DID_TYPE_TIMER 1053
#define DID_APPEARANCE_GROUP 1060
#define DID_SHOW_DAY 1061
#define DID_SHOW_MONTH 1062
#define DID_SHOW_YEAR 1063
#define DID_SHOW_HOUR 1064
#define DID_SHOW_MINUTE 1065
#define DID_SHOW_SECOND 1066
