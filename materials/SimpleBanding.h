#pragma once
// Edge banding material kept in the materials database.
