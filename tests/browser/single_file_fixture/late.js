// Imported dynamically: inside the single file too, with no fetch.
export const lateText = 'late';
