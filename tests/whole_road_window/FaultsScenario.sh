fail "faults not written yet"
