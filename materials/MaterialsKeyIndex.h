#pragma once
// Collects project materials the database lacks or holds differently.
