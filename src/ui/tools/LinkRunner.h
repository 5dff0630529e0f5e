#pragma once
// Running a tools-menu link: a web link opens its http(s) address with the desktop's browser;
// a program starts with its parameters as separate arguments (no shell); any other file opens
// with the application the desktop gives it. A refused address is said so; a start that fails
// is the desktop's own business, as before.

class TLink;

// False when the link was refused or could not start.
bool RunLink(const TLink& link);
