# The logic folders, lowest floor first. They build vornelle_logic, the tests mirror them and the
# layer check walks them; a new logic folder is added here only.
set(VORNELLE_LOGIC_FOLDERS core platform files settings languages calendar reminders startup listview output internet)
